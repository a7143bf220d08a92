"""Sound helpers of the asset generator: a small pure-Python synthesiser, WAV and MP3 writing,
loudness measurement and normalisation.

Every clip is made mono 16-bit 44.1 kHz. MP3s are encoded by lame at a fixed bitrate and output
rate without ID3 tags, so the same samples always give the same bytes.
"""
import array
import cmath
import math
import pathlib
import random
import subprocess
import wave

RATE = 44100
# Loudness of the voiced part of a clip (dBFS, see active_rms_db). The voice is what the child must
# hear; effects sit a little below it and the music well below.
VOICE_DB = -18.0
EFFECT_DB = -21.0
MUSIC_DB = -27.0
PEAK_LIMIT_DB = -1.0
# MP3 encodings (kbit/s, output kHz). The synthetic voice has next to nothing above 10 kHz and
# the music nothing above 6 kHz but its shakers, so lower rates lose nothing audible: 40 kbit/s
# keeps every voice clip as well understood by a speech recogniser as 96 kbit/s did. Effects are
# short and keep the full rate.
VOICE_MP3 = (40, 24)
MUSIC_MP3 = (64, 32)
EFFECT_MP3 = (96, 44.1)
# Partials above this are left out: bells stay sweet, never piercing.
BRIGHTEST_HZ = 6000.0


def silence(seconds):
    return array.array("d", bytes(8 * int(round(seconds * RATE))))


def mix_into(target, clip, at_seconds, gain=1.0, wrap=False):
    """Adds clip into target starting at at_seconds; with wrap, what runs past the end continues
    at the start (for seamless loops), otherwise it is cut."""
    start = int(round(at_seconds * RATE))
    length = len(target)
    offset = 0
    while offset < len(clip):
        begin = (start + offset) % length if wrap else start + offset
        if begin >= length:
            break
        count = min(len(clip) - offset, length - begin)
        piece = clip[offset:offset + count]
        target[begin:begin + count] = array.array(
            "d", [a + gain * b for a, b in zip(target[begin:begin + count], piece)])
        offset += count
        if not wrap:
            break


def envelope(count, attack, decay):
    """Soft attack (seconds, raised cosine) into an exponential decay with time constant decay."""
    attack_n = max(1, int(attack * RATE))
    out = array.array("d", bytes(8 * count))
    fall = math.exp(-1.0 / (decay * RATE))
    level = 1.0
    for i in range(count):
        if i < attack_n:
            out[i] = 0.5 - 0.5 * math.cos(math.pi * i / attack_n)
        else:
            level *= fall
            out[i] = level
    return out


def damped_sine(amplitude, r, w, count):
    """amplitude * r^n * sin(w n) for n < count, as powers of one complex number: a block of
    powers is computed once and then only rotated and shrunk, which is far cheaper than sin()."""
    block_size = 1024
    q = cmath.rect(r, w)
    block = [q ** k for k in range(block_size)]
    step = q ** block_size
    z = complex(amplitude)
    values = []
    for _ in range(0, count, block_size):
        values.extend([(z * p).imag for p in block])
        z *= step
    return values[:count]


def tone(freq, seconds, partials=((1.0, 1.0, 1.0),), attack=0.004, decay=0.3, end_fade=0.02):
    """A struck tone: partials are (frequency ratio, amplitude, decay scale), each an exponentially
    decaying sine. A raised-cosine attack softens the strike and the last end_fade seconds ramp to
    zero so a note never ends on a step."""
    count = int(seconds * RATE)
    out = array.array("d", bytes(8 * count))
    for ratio, amplitude, decay_scale in partials:
        if freq * ratio > BRIGHTEST_HZ:
            continue
        w = 2 * math.pi * freq * ratio / RATE
        r = math.exp(-1.0 / (decay * decay_scale * RATE))
        out = array.array("d", [o + v for o, v in zip(out, damped_sine(amplitude, r, w, count))])
    attack_n = min(count, max(1, int(attack * RATE)))
    for i in range(attack_n):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / attack_n)
    fade_n = min(count, int(end_fade * RATE))
    for i in range(fade_n):
        out[count - 1 - i] *= i / fade_n
    return out


def cut(samples, seconds, end_fade=0.02):
    """The first seconds of a clip, ending in a short fade."""
    count = min(len(samples), int(seconds * RATE))
    out = samples[:count]
    fade_n = min(count, int(end_fade * RATE))
    for i in range(fade_n):
        out[count - 1 - i] *= i / fade_n
    return out


# Instrument colours: (ratio, amplitude, decay scale) partials of bar percussion.
MARIMBA = ((1.0, 1.0, 1.0), (4.0, 0.18, 0.25), (9.9, 0.04, 0.1))
GLOCKEN = ((1.0, 1.0, 1.0), (2.76, 0.25, 0.45), (5.4, 0.08, 0.25))
SOFT_BASS = ((1.0, 1.0, 1.0), (2.0, 0.22, 0.6), (3.0, 0.06, 0.4))


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def sweep(f_start, f_end, seconds, attack=0.003, decay=0.08, partials=((1.0, 1.0),)):
    """A tone whose pitch glides exponentially from f_start to f_end (pops, bloops, blips)."""
    count = int(seconds * RATE)
    env = envelope(count, attack, decay)
    out = array.array("d", bytes(8 * count))
    ratio = (f_end / f_start) ** (1.0 / max(1, count))
    phase = 0.0
    f = f_start
    for i in range(count):
        out[i] = env[i] * sum(a * math.sin(phase * r) for r, a in partials)
        phase += 2 * math.pi * f / RATE
        f *= ratio
    fade_n = min(count, int(0.01 * RATE))
    for i in range(fade_n):
        out[count - 1 - i] *= i / fade_n
    return out


def noise(seconds, seed, cutoff_start, cutoff_end, attack, release):
    """Soft filtered noise (whooshes, shakers): white noise through two one-pole low-passes whose
    cutoff glides, shaped by a rise of attack seconds and a fall of release seconds."""
    rng = random.Random(seed)
    count = int(seconds * RATE)
    out = array.array("d", bytes(8 * count))
    low1 = low2 = 0.0
    for i in range(count):
        t = i / count
        cutoff = cutoff_start * (cutoff_end / cutoff_start) ** t
        k = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
        low1 += k * (rng.uniform(-1.0, 1.0) - low1)
        low2 += k * (low1 - low2)
        time = i / RATE
        if time < attack:
            shape = math.sin(0.5 * math.pi * time / attack) ** 2
        else:
            shape = max(0.0, 1.0 - (time - attack) / release) ** 2
        out[i] = low2 * shape
    return out


def active_rms_db(samples):
    """Loudness of the voiced part: RMS over the 50 ms windows that are within 30 dB of the
    loudest window (so pauses and tails do not pull it down)."""
    window = int(0.05 * RATE)
    powers = []
    for start in range(0, max(1, len(samples) - window + 1), window):
        chunk = samples[start:start + window]
        powers.append(sum(x * x for x in chunk) / max(1, len(chunk)))
    loudest = max(powers) if powers else 0.0
    if loudest <= 0.0:
        return -120.0
    active = [p for p in powers if p >= loudest * 1e-3]
    return 10 * math.log10(sum(active) / len(active))


def peak_db(samples):
    peak = max((abs(x) for x in samples), default=0.0)
    return 20 * math.log10(peak) if peak > 0 else -120.0


def normalise(samples, target_db):
    """Scales to the target loudness, but never above the peak limit."""
    gain_db = min(target_db - active_rms_db(samples), PEAK_LIMIT_DB - peak_db(samples))
    gain = 10 ** (gain_db / 20)
    return array.array("d", [x * gain for x in samples])


def read_wav(path):
    """Reads a mono 16-bit WAV at RATE into floats in [-1, 1]."""
    with wave.open(str(path), "rb") as reader:
        if (reader.getnchannels(), reader.getsampwidth(), reader.getframerate()) != (1, 2, RATE):
            raise ValueError(f"{path}: expected mono 16-bit {RATE} Hz")
        frames = array.array("h", reader.readframes(reader.getnframes()))
    return array.array("d", [x / 32768.0 for x in frames])


def write_wav(path, samples):
    pcm = array.array("h", [max(-32767, min(32767, int(round(x * 32767)))) for x in samples])
    with wave.open(str(path), "wb") as writer:
        writer.setnchannels(1)
        writer.setsampwidth(2)
        writer.setframerate(RATE)
        writer.writeframes(pcm.tobytes())


def encode_mp3(wav_path, mp3_path, encoding):
    bitrate, khz = encoding
    subprocess.run(["lame", "--silent", "--noreplaygain", "-m", "m", "--cbr", "-b", str(bitrate),
                    "--resample", str(khz), "-q", "2", str(wav_path), str(mp3_path)], check=True)


def write_mp3(mp3_path, samples, scratch: pathlib.Path, encoding):
    wav_path = scratch / (pathlib.Path(mp3_path).stem + ".wav")
    write_wav(wav_path, samples)
    encode_mp3(wav_path, mp3_path, encoding)
