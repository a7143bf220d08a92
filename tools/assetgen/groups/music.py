"""The background tune and the level-complete jingle, synthesised from mallet tones.

"bgm_tallytune.mp3" is a 16-bar loop in C major at 100 bpm (38.4 s): a marimba melody with a touch
of glockenspiel, broken chords, a soft bass and a quiet shaker. Notes that ring past the end of the
loop are mixed back into its start, so the loop's last sample runs straight into its first and the
melody rests on the last half beat to let the seam breathe. It sits well below the voices.
"""
import array
import pathlib
import tempfile

import sound

GROUP = "music"

BEAT = 60.0 / 100
BAR = 4 * BEAT

# One chord per bar: (name, chord tones as MIDI notes, bass root).
CHORDS = {
    "C": ((60, 64, 67), 48), "Am": ((57, 60, 64), 45), "F": ((57, 60, 65), 41),
    "G": ((55, 59, 62), 43), "Dm": ((57, 62, 65), 50), "Em": ((55, 59, 64), 52),
}
PROGRESSION = ["C", "Am", "F", "G", "C", "Am", "Dm", "G",
               "F", "G", "Em", "Am", "Dm", "G", "C", "G"]

# Melody per bar: (beat, length in beats, MIDI note).
MELODY = [
    [(0, 1, 76), (1, 1, 79), (2, .5, 76), (2.5, .5, 74), (3, 1, 72)],
    [(0, .5, 69), (.5, .5, 72), (1, 1, 76), (2, 1, 74), (3, 1, 72)],
    [(0, 1, 77), (1, 1, 81), (2, .5, 79), (2.5, .5, 77), (3, 1, 76)],
    [(0, 1, 74), (1, .5, 76), (1.5, .5, 74), (2, 2, 71)],
    [(0, 1, 76), (1, 1, 79), (2, 1, 84), (3, .5, 83), (3.5, .5, 81)],
    [(0, 1, 81), (1, .5, 79), (1.5, .5, 76), (2, 2, 72)],
    [(0, 1, 74), (1, 1, 77), (2, .5, 81), (2.5, .5, 79), (3, 1, 77)],
    [(0, 1.5, 79), (1.5, .5, 77), (2, 2, 74)],
    [(0, .5, 72), (.5, .5, 74), (1, 1, 77), (2, .5, 77), (2.5, .5, 79), (3, 1, 81)],
    [(0, 1, 79), (1, 1, 74), (2, 1, 79), (3, 1, 83)],
    [(0, 1, 83), (1, .5, 79), (1.5, .5, 76), (2, 1, 79), (3, 1, 76)],
    [(0, 1, 76), (1, 1, 72), (2, .5, 76), (2.5, .5, 79), (3, 1, 81)],
    [(0, 1, 77), (1, .5, 76), (1.5, .5, 74), (2, 1, 77), (3, 1, 81)],
    [(0, 1, 79), (1, 1, 83), (2, 2, 86)],
    [(0, 1, 84), (1, .5, 79), (1.5, .5, 76), (2, 1, 79), (3, 1, 72)],
    [(0, 1, 74), (1, 1, 79), (2, 1.5, 74)],
]
# Broken chord in eighths: indexes into (root, third, fifth, root an octave up).
ARPEGGIO = [0, 1, 2, 1, 3, 2, 1, 2]


def outputs():
    return ["bgm_tallytune.mp3", "win_contest_music.mp3"]


class Notes:
    """Renders each pitch of an instrument once, at the instrument's longest note; shorter notes
    are cut from it with a short fade."""

    LONGEST = {"melody": 2 * BEAT + 0.5, "chord": 0.7, "bass": 1.6}

    def __init__(self):
        self.cache = {}

    def render(self, kind, note):
        freq = sound.midi_hz(note)
        seconds = self.LONGEST[kind]
        if kind == "melody":
            body = sound.tone(freq, seconds, sound.MARIMBA, attack=0.006, decay=0.45)
            bell = sound.tone(freq, seconds, sound.GLOCKEN, attack=0.004, decay=0.3)
            return array.array("d", [a + 0.22 * b for a, b in zip(body, bell)])
        if kind == "chord":
            return sound.tone(freq, seconds, sound.MARIMBA, attack=0.008, decay=0.22)
        return sound.tone(freq, seconds, sound.SOFT_BASS, attack=0.012, decay=0.55)

    def get(self, kind, note, seconds):
        if (kind, note) not in self.cache:
            self.cache[(kind, note)] = self.render(kind, note)
        return sound.cut(self.cache[(kind, note)], seconds)


def accompaniment(notes, name, shakers):
    """One bar of broken chord, bass and shaker for a chord, with the tails that ring past it."""
    tones, root = CHORDS[name]
    out = sound.silence(BAR + 1.6)
    voicing = tones + (tones[0] + 12,)
    for eighth, index in enumerate(ARPEGGIO):
        sound.mix_into(out, notes.get("chord", voicing[index], 0.7), eighth * BEAT / 2,
                       0.16 if eighth % 2 else 0.2)
    for beat, note in ((0, root), (2, root + 7)):
        sound.mix_into(out, notes.get("bass", note, 1.6), beat * BEAT, 0.5)
    for beat in range(4):
        sound.mix_into(out, shakers[beat % 2], (beat + 0.5) * BEAT, 0.05 if beat % 2 else 0.035)
    return out


def loop():
    notes = Notes()
    shakers = [sound.noise(0.09, seed, 5200, 2600, 0.012, 0.07) for seed in (1, 2)]
    bars = {name: accompaniment(notes, name, shakers) for name in CHORDS}
    out = sound.silence(len(PROGRESSION) * BAR)
    for bar, name in enumerate(PROGRESSION):
        start = bar * BAR
        sound.mix_into(out, bars[name], start, wrap=True)
        for beat, length, note in MELODY[bar]:
            sound.mix_into(out, notes.get("melody", note, length * BEAT + 0.5),
                           start + beat * BEAT, 0.55, wrap=True)
    return out


def jingle():
    """A bright rising arpeggio into a ringing C major chord with a sparkle on top."""
    out = sound.silence(2.8)
    run = [72, 76, 79, 84, 88]
    for i, note in enumerate(run):
        sound.mix_into(out, sound.tone(sound.midi_hz(note), 0.9, sound.GLOCKEN, decay=0.35),
                       i * 0.13, 0.45)
        sound.mix_into(out, sound.tone(sound.midi_hz(note - 12), 0.6, sound.MARIMBA, decay=0.2),
                       i * 0.13, 0.35)
    at = len(run) * 0.13 + 0.05
    for note in (60, 64, 67, 72, 76):
        sound.mix_into(out, sound.tone(sound.midi_hz(note), 2.0, sound.MARIMBA, decay=0.7), at,
                       0.28)
    sound.mix_into(out, sound.tone(sound.midi_hz(48), 2.0, sound.SOFT_BASS, decay=0.8), at, 0.5)
    for i, note in enumerate((91, 88, 91, 96)):
        sound.mix_into(out, sound.tone(sound.midi_hz(note), 0.5, sound.GLOCKEN, decay=0.15),
                       at + 0.12 + i * 0.07, 0.12)
    return out


def build(out: pathlib.Path):
    with tempfile.TemporaryDirectory(prefix="assetgen-music-") as scratch_text:
        scratch = pathlib.Path(scratch_text)
        sound.write_mp3(out / "bgm_tallytune.mp3", sound.normalise(loop(), sound.MUSIC_DB), scratch,
                        sound.MUSIC_MP3)
        sound.write_mp3(out / "win_contest_music.mp3", sound.normalise(jingle(), -20.0), scratch,
                        sound.MUSIC_MP3)
