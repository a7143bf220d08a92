"""Particle effects: the ".plist" definitions the game names and the white particle pictures they
tint (a rounded star, a soft dot, a confetti flake). The game's backgrounds are light, so every
effect blends normally: an additive glow would wash out to white there.

Keys are the usual emitter set (maxParticles, particleLifespan, emitterType, startColorRed, ...);
emitterType 0 is gravity mode, 1 radius mode (maxRadius is the start radius, minRadius the end
radius). Every effect here has a finite duration and removes itself when done, since the game
never removes one explicitly. Blend functions: 770/771 normal (770/1 would be additive).
"""
import math
import pathlib

import cairo

import paint

GROUP = "particles"

TEXTURES = ("star_particle.png", "glow_particle.png", "confetti_particle.png")

NORMAL = {"blendFuncSource": 770, "blendFuncDestination": 771}


def colour(prefix, rgb, alpha=1.0):
    r, g, b = rgb
    return {f"{prefix}Red": r, f"{prefix}Green": g, f"{prefix}Blue": b, f"{prefix}Alpha": alpha}


def variance(prefix, r, g, b, a=0.0):
    return {f"{prefix}VarianceRed": r, f"{prefix}VarianceGreen": g,
            f"{prefix}VarianceBlue": b, f"{prefix}VarianceAlpha": a}


def effect(texture, mode, **keys):
    base = {
        "configName": "", "textureFileName": texture, "emitterType": mode,
        "sourcePositionx": 0, "sourcePositiony": 0,
        "sourcePositionVariancex": 0, "sourcePositionVariancey": 0,
        "angle": 90, "angleVariance": 0, "speed": 0, "speedVariance": 0,
        "gravityx": 0, "gravityy": 0, "radialAcceleration": 0, "radialAccelVariance": 0,
        "tangentialAcceleration": 0, "tangentialAccelVariance": 0,
        "maxRadius": 0, "maxRadiusVariance": 0, "minRadius": 0, "minRadiusVariance": 0,
        "rotatePerSecond": 0, "rotatePerSecondVariance": 0,
        "rotationStart": 0, "rotationStartVariance": 0, "rotationEnd": 0, "rotationEndVariance": 0,
        "particleLifespanVariance": 0, "startParticleSizeVariance": 0,
        "finishParticleSizeVariance": 0, "autoRemoveOnFinish": True,
    }
    base.update(variance("startColor", 0, 0, 0))
    base.update(variance("finishColor", 0, 0, 0))
    base.update(NORMAL)
    base.update(keys)
    return base


def _gold_star_burst():
    """The right-answer burst: golden stars flying out in every direction and falling."""
    return effect(
        "star_particle.png", 0, maxParticles=36, duration=0.15, emissionRate=240,
        particleLifespan=0.9, particleLifespanVariance=0.25, angle=90, angleVariance=180,
        speed=280, speedVariance=90, gravityy=-480, startParticleSize=48,
        startParticleSizeVariance=14, finishParticleSize=14, finishParticleSizeVariance=4,
        rotationStart=0, rotationStartVariance=180, rotationEnd=0, rotationEndVariance=360,
        **colour("startColor", paint.SUN), **variance("startColor", 0, 0.08, 0.25),
        **colour("finishColor", paint.ORANGE, 0.0))


def _ring_of_stars():
    """The play button: a ring of stars spinning outwards from the button."""
    return effect(
        "star_particle.png", 1, maxParticles=30, duration=0.25, emissionRate=120,
        particleLifespan=0.8, particleLifespanVariance=0.1, angle=0, angleVariance=180,
        maxRadius=10, minRadius=170, minRadiusVariance=30, rotatePerSecond=140,
        rotatePerSecondVariance=40, startParticleSize=40, startParticleSizeVariance=8,
        finishParticleSize=16, rotationEndVariance=270,
        **colour("startColor", paint.SUN), **variance("startColor", 0, 0.15, 0.2),
        **colour("finishColor", paint.ORANGE, 0.0), **variance("finishColor", 0, 0.1, 0.3))


def _confetti_fountain():
    """A picker tile: confetti thrown up from the tile, fluttering down."""
    return effect(
        "confetti_particle.png", 0, maxParticles=70, duration=0.4, emissionRate=175,
        particleLifespan=1.4, particleLifespanVariance=0.3, angle=90, angleVariance=55,
        speed=440, speedVariance=120, gravityy=-760, startParticleSize=24,
        startParticleSizeVariance=6, finishParticleSize=20, rotationStartVariance=180,
        rotationEnd=0, rotationEndVariance=720,
        # Channels spread past 0 and 1 and are clamped, so most flakes come out bright.
        **colour("startColor", (0.5, 0.5, 0.5)), **variance("startColor", 0.9, 0.9, 0.9),
        **colour("finishColor", (0.5, 0.5, 0.5), 0.2), **variance("finishColor", 0.9, 0.9, 0.9))


def _card_sparkle():
    """The first card of a matched pair: stars and confetti popping out of the card."""
    return effect(
        "star_particle.png", 0, maxParticles=40, duration=0.3, emissionRate=130,
        particleLifespan=1.0, particleLifespanVariance=0.2, angle=90, angleVariance=180,
        speed=200, speedVariance=70, gravityy=-250, radialAcceleration=-60,
        sourcePositionVariancex=40, sourcePositionVariancey=50,
        startParticleSize=36, startParticleSizeVariance=10, finishParticleSize=8,
        rotationStartVariance=180, rotationEndVariance=360,
        **colour("startColor", (0.9, 0.75, 0.55)), **variance("startColor", 0.1, 0.25, 0.45),
        **colour("finishColor", paint.WHITE, 0.0))


def _glow_swirl():
    """The second card of a matched pair: soft coloured dots spiralling out around the card."""
    return effect(
        "glow_particle.png", 1, maxParticles=80, duration=0.6, emissionRate=130,
        particleLifespan=1.1, particleLifespanVariance=0.15, angle=0, angleVariance=180,
        maxRadius=20, minRadius=190, minRadiusVariance=30, rotatePerSecond=200,
        rotatePerSecondVariance=30, startParticleSize=34, startParticleSizeVariance=8,
        finishParticleSize=6,
        **colour("startColor", (0.6, 0.45, 0.95)), **variance("startColor", 0.4, 0.35, 0.05),
        **colour("finishColor", paint.SKY, 0.0))


EFFECTS = {
    "starSuccess.plist": _gold_star_burst,
    "comp_star.plist": _ring_of_stars,
    "success.plist": _confetti_fountain,
    "Tool_Completed_Particles.plist": _card_sparkle,
    "particlesForRVmaze.plist": _glow_swirl,
}


def outputs():
    return list(EFFECTS) + list(TEXTURES)


def _value(v, indent):
    pad = "\t" * indent
    if isinstance(v, bool):
        return f"{pad}<{'true' if v else 'false'}/>"
    if isinstance(v, int):
        return f"{pad}<integer>{v}</integer>"
    if isinstance(v, float):
        return f"{pad}<real>{round(v, 4)}</real>"
    return f"{pad}<string>{v}</string>"


def plist_text(keys):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in sorted(keys):
        lines.append(f"\t<key>{key}</key>")
        lines.append(_value(keys[key], 1))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def _star():
    size = 64
    surface, ctx = paint.canvas(size, size)
    paint.star(ctx, size / 2, size / 2 + 2, 28, 13)
    ctx.set_source_rgba(0.78, 0.78, 0.78, 1)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source(paint.radial_gradient(size / 2 - 4, size / 2 - 6, 30, paint.WHITE,
                                         (0.9, 0.9, 0.9)))
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.9)
    paint.circle(ctx, size / 2 - 6, size / 2 - 6, 4)
    ctx.fill()
    return surface


def _glow():
    size = 64
    surface, ctx = paint.canvas(size, size)
    pattern = cairo.RadialGradient(size / 2, size / 2, 0, size / 2, size / 2, size / 2)
    pattern.add_color_stop_rgba(0, 1, 1, 1, 1)
    pattern.add_color_stop_rgba(0.3, 1, 1, 1, 0.85)
    pattern.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(pattern)
    ctx.paint()
    return surface


def _confetti():
    w, h = 32, 32
    surface, ctx = paint.canvas(w, h)
    ctx.translate(w / 2, h / 2)
    ctx.rotate(math.radians(12))
    paint.rounded_rect(ctx, -8, -13, 16, 26, 4)
    ctx.set_source(paint.vertical_gradient(-13, 13, paint.WHITE, (0.8, 0.8, 0.8)))
    ctx.fill()
    return surface


def build(out):
    out = pathlib.Path(out)
    for name, make in EFFECTS.items():
        (out / name).write_text(plist_text(make()))
    for name, draw in zip(TEXTURES, (_star, _glow, _confetti)):
        paint.save(draw(), out, name)
