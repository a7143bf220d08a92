"""How far a smaller copy of a picture strays from its full-colour original.

Both are read as cairo's premultiplied ARGB32, so a pixel counts as much as it shows. Errors are
the largest channel difference on the 0-255 scale: the mean over single pixels (the fine noise of
dithering), and over 4x4 blocks averaged first, which is what the eye sees at a glance: almost
every block (99.9 %) must stay very close (no banding, no shifted colour over an area) and none
may stray far (no lost detail, however small).
"""
import cairo
import numpy

MAX_MEAN = 2.0
MAX_BLOCK_AREA = 12.0  # at the 99.9th percentile of blocks
MAX_BLOCK = 32.0
BLOCK = 4


def pixels(path):
    surface = cairo.ImageSurface.create_from_png(str(path))
    width, height, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    rows = numpy.frombuffer(bytes(surface.get_data()), numpy.uint8).reshape(height, stride)
    return rows[:, :4 * width].reshape(height, width, 4).astype(numpy.int16)


def largest_channel(difference):
    return numpy.maximum(numpy.maximum(difference[..., 0], difference[..., 1]),
                         numpy.maximum(difference[..., 2], difference[..., 3]))


def block_sums(image):
    """Sums over BLOCK x BLOCK blocks, by strided adds (far faster than a reshaped sum)."""
    height, width = image.shape[0] // BLOCK * BLOCK, image.shape[1] // BLOCK * BLOCK
    cropped = image[:height, :width].astype(numpy.int32)
    columns = sum(cropped[:, i::BLOCK] for i in range(BLOCK))
    return sum(columns[i::BLOCK] for i in range(BLOCK))


def distance(original_path, copy_path):
    """(mean pixel error, 99.9th percentile block error, largest block error), or None when the
    sizes differ."""
    original, copy = pixels(original_path), pixels(copy_path)
    if original.shape != copy.shape:
        return None
    difference = original - copy
    mean = float(largest_channel(numpy.abs(difference)).mean())
    blocks = largest_channel(numpy.abs(block_sums(difference))) / BLOCK ** 2
    if not blocks.size:
        return mean, 0.0, 0.0
    return mean, float(numpy.percentile(blocks, 99.9)), float(blocks.max())


def close_enough(measured):
    return (measured is not None and measured[0] <= MAX_MEAN and measured[1] <= MAX_BLOCK_AREA
            and measured[2] <= MAX_BLOCK)
