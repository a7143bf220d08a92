"""Every voice clip is understood by a speech recogniser: Debian's pocketsphinx with its US English
model hears each number clip as its number word (among the fourteen number words only, where "two"
and "six" are easily taken for "ten") and each other clip as its own words (among every phrase the
game speaks). A clip the recogniser mishears is likely to be misheard by a child too.

    speech_recognition.py --assets DIR [--jobs N] [--show]

--show prints what was heard for every clip, not only the failures.
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tools/assetgen/groups"))
sys.path.insert(0, str(HERE.parent.parent / "tools/assetgen/lib"))
import voices  # noqa: E402  (the generator's own table of what each clip says)

MODEL = pathlib.Path("/usr/share/pocketsphinx/model/en-us")
NUMBER_WORDS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                "eleven", "twelve", "thirteen", "fourteen"]


def words(text):
    return re.sub(r"[^a-z' ]", " ", text.lower()).split()


def expectations():
    """(clip name, expected words, grammar) for every clip; number clips stand against the number
    words, every other clip against all the phrases."""
    number_clips = {f"vocal_{n}.mp3": word for n, word in enumerate(NUMBER_WORDS, 1)}
    out = []
    for name, (text, _) in sorted(voices.clips().items()):
        if name in number_clips:
            out.append((name, [number_clips[name]], "numbers"))
        else:
            out.append((name, words(text), "phrases"))
    return out


def sentences(text):
    return [words(s) for s in re.split(r"[.!?]", text) if words(s)]


def write_grammar(path, name, alternatives):
    rules = " | ".join(" ".join(a) for a in sorted(set(map(tuple, alternatives))))
    path.write_text(f"#JSGF V1.0;\ngrammar {name};\npublic <clip> = {rules};\n")


def write_dictionary(path, needed):
    lines = []
    found = set()
    with open(MODEL / "cmudict-en-us.dict", encoding="utf-8") as dictionary:
        for line in dictionary:
            word = line.split(" ", 1)[0]
            base = word.split("(", 1)[0]
            if base in needed:
                lines.append(line)
                found.add(base)
    missing = needed - found
    if missing:
        raise SystemExit(f"speech_recognition: not in the dictionary: {', '.join(sorted(missing))}")
    path.write_text("".join(lines))


def to_recogniser_wav(mp3, wav):
    """16 kHz mono 16-bit, as the model was trained."""
    decoded = wav.with_suffix(".full.wav")
    subprocess.run(["lame", "--silent", "--decode", str(mp3), str(decoded)], check=True)
    subprocess.run(["sox", str(decoded), "-r", "16000", "-c", "1", "-b", "16", str(wav)],
                   check=True)
    decoded.unlink()


def recognise(grammar, dictionary, wav):
    """The words heard in one clip; the recogniser splits it at pauses into utterances, each one
    alternative of the grammar."""
    result = subprocess.run(["pocketsphinx_continuous", "-hmm", str(MODEL / "en-us"),
                             "-dict", str(dictionary), "-jsgf", str(grammar), "-infile", str(wav),
                             "-logfn", "/dev/null"], check=True, capture_output=True, text=True)
    return result.stdout.split()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--show", action="store_true")
    args = parser.parse_args()
    cases = expectations()
    texts = {name: text for name, (text, _) in voices.clips().items()}
    with tempfile.TemporaryDirectory(prefix="assets-speech-") as scratch_text:
        scratch = pathlib.Path(scratch_text)
        dictionary = scratch / "words.dict"
        write_dictionary(dictionary, {w for _, expected, _ in cases for w in expected})
        # A phrase of two sentences may be heard as two utterances, so each sentence is an
        # alternative too.
        alternatives = {"numbers": [[w] for w in NUMBER_WORDS],
                        "phrases": [s for n, _, g in cases if g == "phrases" for s in
                                    [words(texts[n])] + sentences(texts[n])]}
        for name, grammar in alternatives.items():
            write_grammar(scratch / f"{name}.gram", name, grammar)

        def heard(case):
            name, _, grammar = case
            if not (args.assets / name).is_file():
                return ["(missing)"]
            wav = scratch / f"{name}.wav"
            to_recogniser_wav(args.assets / name, wav)
            return recognise(scratch / f"{grammar}.gram", dictionary, wav)

        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            results = list(pool.map(heard, cases))
    failures = 0
    for (name, expected, _), got in zip(cases, results):
        ok = got == expected
        failures += not ok
        if args.show or not ok:
            print(f"{'ok  ' if ok else 'FAIL'} {name}: said \"{' '.join(expected)}\", "
                  f"heard \"{' '.join(got)}\"")
    print(f"speech_recognition: {len(cases) - failures} of {len(cases)} clips recognised")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
