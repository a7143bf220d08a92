"""Every spoken clip: number words, activity names, what to do in each activity, praise, kind words
after a wrong answer and the short lines of the title screen and the hint.

Spoken by festival's HTS voice cmu_us_slt_arctic_hts. Each style sets the speaking rate (HTS
duration factor, below 1 is slower) and a tape-style speed-up that raises the pitch a little and
brightens the voice; the rate already accounts for the speed-up. Both stay moderate: a much
slower rate smears the short vowels and a stronger speed-up shifts the formants, and then "two"
and "six" sound like "ten" (the asset tests run a speech recogniser over every clip). Clips start
at once (leading silence trimmed) and are normalised to one loudness.
"""
import pathlib
import subprocess
import tempfile

import sound

GROUP = "voices"

# style: (HTS speaking rate, below 1 slower; tape speed-up; seconds of tail after the last sound)
# Number clips keep a short tail: counting says one every 0.6 s, and each stops the one before.
STYLES = {
    "number": (0.85, 1.00, 0.04),   # slow and distinct
    "praise": (0.90, 1.08, 0.12),   # livelier and a little higher
    "gentle": (0.85, 1.04, 0.12),   # kind, not scolding
    "speech": (0.85, 1.04, 0.12),
}

NUMBER_WORDS = ["One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
                "Eleven", "Twelve", "Thirteen", "Fourteen"]

# The picker's tiles in LevelNumber order.
ACTIVITY_NAMES = ["Memory match!", "Find the difference!", "Let's count!",
                  "Complete the pattern!", "Count and pair!", "Join the dots!"]

# What the child does in each activity, in LevelNumber order: one short sentence each, in words a
# three-year-old follows.
INSTRUCTIONS = ["Find two cards that match!",
                "Tap what is different!",
                "Tap the number of flowers!",
                "Put each number in its gap!",
                "Drag each number to its board!",
                "Slide from dot to dot!"]

# Praise is one to three words a young child knows, and short: the counting activities say the
# number a second after the praise starts, and the two must not overlap. The clips keep the file
# names of the game's first words; what they say changed, as the wrong-answer clips' did.
PHRASES = {
    "awesome.mp3": ("Awesome!", "praise"),
    "fantastic.mp3": ("Great job!", "praise"),
    "how ameing.mp3": ("Amazing!", "praise"),
    "have a so much fun.mp3": ("Hooray!", "praise"),
    "impressive.mp3": ("You did it!", "praise"),
    "nice work.mp3": ("Nice work!", "praise"),
    "perfect.mp3": ("Perfect!", "praise"),
    "thank you.mp3": ("Yes!", "praise"),
    "wonderful.mp3": ("So good!", "praise"),
    "superb.mp3": ("Super!", "praise"),
    "very good.mp3": ("Very good!", "praise"),
    "well done.mp3": ("Well done!", "praise"),
    "nice going.mp3": ("Good job!", "praise"),
    "mind blowing.mp3": ("Great!", "praise"),
    "marvelous.mp3": ("Wow!", "praise"),
    "intelligent.mp3": ("Hooray for you!", "praise"),
    # The wrong-answer clips keep their old file names; the words encourage rather than scold.
    "incorrect.mp3": ("Not yet!", "gentle"),
    "ohh no.mp3": ("Oh no!", "gentle"),
    "wrong.mp3": ("Try again!", "gentle"),
    "it's wrong.mp3": ("Almost!", "gentle"),
    "welcome_splash.mp3": ("Let's learn numbers!", "speech"),
    "word_hint.mp3": ("Here is a hint!", "speech"),
}


def clips():
    table = {f"vocal_{n}.mp3": (word + ".", "number") for n, word in enumerate(NUMBER_WORDS, 1)}
    table.update({f"vocal_selection_{n}.mp3": (name, "speech")
                  for n, name in enumerate(ACTIVITY_NAMES, 1)})
    table.update({f"vocal_instruction_{n}.mp3": (text, "speech")
                  for n, text in enumerate(INSTRUCTIONS, 1)})
    table.update(PHRASES)
    return table


def outputs():
    return sorted(clips())


def scheme_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def synthesise(table, scratch):
    """One festival run speaks every clip into scratch/<index>.raw.wav."""
    lines = ["(voice_cmu_us_slt_arctic_hts)"]
    for index, (text, style) in enumerate(table.values()):
        rate = STYLES[style][0]
        lines.append(f'(set! hts_engine_params (append cmu_us_slt_arctic_hts::hts_engine_params '
                     f'(list (list "-r" {rate}))))')
        lines.append(f'(utt.save.wave (SynthText {scheme_string(text)}) '
                     f'{scheme_string(str(scratch / f"{index}.raw.wav"))} \'riff)')
    script = scratch / "speak.scm"
    script.write_text("\n".join(lines) + "\n")
    subprocess.run(["festival", "-b", str(script)], check=True, capture_output=True)


def shape(raw, speed, tail, wav):
    """Speeds up (raising the pitch), warms the tone, trims silence at both ends and leaves a short
    tail (seconds) so the last consonant is not clipped; a 4 ms fade-in keeps the first sample from
    clicking."""
    # -R seeds sox's dither with a fixed number; without it two generations differ.
    subprocess.run(["sox", "-R", str(raw), "-b", "16", "-c", "1", str(wav),
                    "speed", str(speed), "rate", "-v", str(sound.RATE),
                    "highpass", "70", "bass", "+3", "220", "treble", "-3", "5000",
                    "silence", "1", "0.01", "0.4%", "reverse", "silence", "1", "0.02", "0.2%",
                    "reverse", "pad", "0", str(tail), "fade", "h", "0.004"], check=True)


def build(out: pathlib.Path):
    table = clips()
    with tempfile.TemporaryDirectory(prefix="assetgen-voices-") as scratch_text:
        scratch = pathlib.Path(scratch_text)
        synthesise(table, scratch)
        for index, (name, (_, style)) in enumerate(table.items()):
            shaped = scratch / f"{index}.wav"
            shape(scratch / f"{index}.raw.wav", STYLES[style][1], STYLES[style][2], shaped)
            samples = sound.normalise(sound.read_wav(shaped), sound.VOICE_DB)
            sound.write_mp3(out / name, samples, scratch, sound.VOICE_MP3)
