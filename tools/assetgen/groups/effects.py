"""The sound effects: each short (under half a second), soft in its attack and kept below 5 kHz or
so, so that nothing is sharp in small ears.
"""
import pathlib
import tempfile

import sound

GROUP = "effects"


def hz(note):
    return sound.midi_hz(note)


def click():
    """The button click: a soft, round pop falling in pitch."""
    out = sound.sweep(720, 260, 0.09, attack=0.002, decay=0.025, partials=((1.0, 1.0), (2.0, 0.15)))
    return sound.cut(out, 0.09)


def popup_open():
    """A pop-up springing open: a rising bloop with a small bell on top."""
    out = sound.silence(0.42)
    sound.mix_into(out, sound.sweep(260, 780, 0.22, attack=0.01, decay=0.12,
                                    partials=((1.0, 1.0), (2.0, 0.2))), 0.0)
    sound.mix_into(out, sound.tone(hz(84), 0.26, sound.GLOCKEN, decay=0.09), 0.14, 0.35)
    return out


def sparkle():
    """The star burst: a quick shower of little bells."""
    out = sound.silence(0.46)
    for i, note in enumerate((84, 88, 91, 96, 93, 98)):
        sound.mix_into(out, sound.tone(hz(note), 0.2, sound.GLOCKEN, attack=0.003, decay=0.06),
                       0.035 + i * 0.04, 0.5 - i * 0.05)
    sound.mix_into(out, sound.noise(0.3, 7, 4200, 2400, 0.04, 0.24), 0.0, 0.12)
    return out


def pick_up():
    """A character lifted by the finger: two quick rising blips."""
    out = sound.silence(0.22)
    sound.mix_into(out, sound.tone(hz(79), 0.12, sound.MARIMBA, decay=0.05), 0.0, 0.8)
    sound.mix_into(out, sound.tone(hz(84), 0.14, sound.MARIMBA, decay=0.06), 0.07, 0.8)
    return out


def back_to_place():
    """A character snapping into its gap: a woody knock and a settling two-note chime."""
    out = sound.silence(0.4)
    sound.mix_into(out, sound.sweep(330, 180, 0.08, attack=0.002, decay=0.025), 0.0, 0.9)
    sound.mix_into(out, sound.tone(hz(88), 0.2, sound.GLOCKEN, decay=0.08), 0.05, 0.35)
    sound.mix_into(out, sound.tone(hz(84), 0.28, sound.GLOCKEN, decay=0.1), 0.13, 0.35)
    return out


def whoosh():
    """Something flying in: a breathy swell of air rising and falling."""
    out = sound.noise(0.45, 3, 500, 2600, 0.2, 0.25)
    sound.mix_into(out, sound.sweep(200, 420, 0.4, attack=0.15, decay=0.2), 0.0, 0.08)
    return out


def card_open():
    """A card turning up: a short swish and a bright rising chime."""
    out = sound.silence(0.45)
    sound.mix_into(out, sound.noise(0.14, 11, 1500, 3500, 0.05, 0.09), 0.0, 0.5)
    for i, note in enumerate((76, 81, 88)):
        sound.mix_into(out, sound.tone(hz(note), 0.25, sound.GLOCKEN, decay=0.08), 0.06 + i * 0.06,
                       0.4)
    return out


def card_mismatch():
    """Two cards that do not match: a soft falling boop-boop."""
    out = sound.silence(0.42)
    sound.mix_into(out, sound.tone(hz(64), 0.2, sound.MARIMBA, attack=0.006, decay=0.08), 0.0)
    sound.mix_into(out, sound.tone(hz(59), 0.24, sound.MARIMBA, attack=0.006, decay=0.09), 0.15)
    return out


EFFECTS = {
    "playSound.mp3": click,
    "popup_open.mp3": popup_open,
    "particle.mp3": sparkle,
    "tool_pick_up.mp3": pick_up,
    "tool_back_to_place.mp3": back_to_place,
    "whoo_came.mp3": whoosh,
    "24_sound_level_unlocked.mp3": card_open,
    "15_sound_level_locked.mp3": card_mismatch,
}


def outputs():
    return sorted(EFFECTS)


def build(out: pathlib.Path):
    with tempfile.TemporaryDirectory(prefix="assetgen-effects-") as scratch_text:
        scratch = pathlib.Path(scratch_text)
        for name, make in EFFECTS.items():
            sound.write_mp3(out / name, sound.normalise(make(), sound.EFFECT_DB), scratch,
                            sound.EFFECT_MP3)
