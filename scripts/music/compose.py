#!/usr/bin/env python3
"""The game's music and effects as note data, rendered to Ogg Vorbis.

Each piece is written here as notes, saved as a standard MIDI file, rendered
by FluidSynth with a General MIDI soundfont, mixed down to mono and encoded
with oggenc. Loops are rendered once with their tail (note releases, reverb)
and the tail is folded back onto the start, so the file is one period of the
piece played round and round: its end runs into its start without a click.

Usage: compose.py --soundfont FILE --out DIR [--keep-midi]
"""

import argparse
import array
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TICKS = 480  # per beat
DRUMS = 9  # the General MIDI percussion channel

# General MIDI programs (numbered from 0).
EPIANO, VIBES, GLOCK, MUSICBOX, MARIMBA = 4, 11, 9, 10, 12
FINGER_BASS, SYNTH_BASS = 33, 38
OVERDRIVE_GUITAR = 29
STRINGS, BRASS, SYNTH_BRASS = 48, 61, 62
SQUARE_LEAD, SAW_LEAD = 80, 81
WARM_PAD = 89
WOODBLOCK = 115

# Percussion keys.
KICK, SIDESTICK, SNARE, CLAP, HAT, OPEN_HAT, CRASH, RIDE = 36, 37, 38, 39, 42, 46, 49, 51

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def n(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb2' -> 46."""
    pitch = NOTE[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def chord(root, kind="maj"):
    steps = {"maj": (0, 4, 7), "min": (0, 3, 7), "7": (0, 4, 7, 10), "sus": (0, 5, 7)}[kind]
    r = n(root)
    return [r + s for s in steps]


class Part:
    """One instrument on one channel: notes in beats."""

    def __init__(self, channel, program, volume=100, pan=64):
        self.channel, self.program, self.volume, self.pan = channel, program, volume, pan
        self.notes = []  # (start beat, length in beats, key, velocity)

    def add(self, start, length, key, velocity=90):
        self.notes.append((start, length, key, velocity))

    def chord(self, start, length, keys, velocity=80):
        for k in keys:
            self.add(start, length, k, velocity)


class Piece:
    def __init__(self, name, bpm, beats, loop, tail_seconds=3.0):
        self.name, self.bpm, self.beats, self.loop = name, bpm, beats, loop
        self.tail_seconds = tail_seconds
        self.parts = []

    def part(self, channel, program, volume=100, pan=64):
        p = Part(channel, program, volume, pan)
        self.parts.append(p)
        return p

    def seconds(self):
        return self.beats * 60.0 / self.bpm

    def samples(self):
        exact = self.seconds() * RATE
        if self.loop and abs(exact - round(exact)) > 1e-6:
            sys.exit(f"{self.name}: a loop must last a whole number of samples")
        return int(round(exact))


# --- MIDI -----------------------------------------------------------------


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def track_chunk(events):
    """events: (tick, order, bytes); the order puts note-offs before note-ons."""
    events.sort(key=lambda e: (e[0], e[1]))
    data, now = bytearray(), 0
    for tick, _, message in events:
        data += varlen(tick - now) + message
        now = tick
    data += varlen(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def write_midi(piece, path):
    tempo = int(round(60_000_000 / piece.bpm))
    chunks = [track_chunk([(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big"))])]
    end = int(round((piece.beats + piece.tail_seconds * piece.bpm / 60.0) * TICKS))
    for p in piece.parts:
        c = p.channel
        events = [
            (0, 0, bytes([0xB0 | c, 7, p.volume])),
            (0, 0, bytes([0xB0 | c, 10, p.pan])),
            (0, 0, bytes([0xB0 | c, 91, 40])),  # reverb send
            (0, 0, bytes([0xB0 | c, 93, 0])),  # no chorus
        ]
        if c != DRUMS:
            events.append((0, 1, bytes([0xC0 | c, p.program])))
        for start, length, key, velocity in p.notes:
            on = int(round(start * TICKS))
            off = int(round((start + length) * TICKS))
            events.append((on, 3, bytes([0x90 | c, key, velocity])))
            events.append((off, 2, bytes([0x80 | c, key, 0])))
        events.append((end, 4, bytes([0xB0 | c, 123, 0])))  # keeps every part to the end
        chunks.append(track_chunk(events))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS)
    with open(path, "wb") as f:
        f.write(header + b"".join(chunks))


# --- Rendering ------------------------------------------------------------


def render(piece, soundfont, workdir):
    mid = os.path.join(workdir, piece.name + ".mid")
    wav = os.path.join(workdir, piece.name + ".raw.wav")
    write_midi(piece, mid)
    subprocess.run(
        ["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-R", "1", "-C", "0",
         "-T", "wav", "-O", "s16", "-F", wav, soundfont, mid],
        check=True, stdout=subprocess.DEVNULL)
    with wave.open(wav, "rb") as w:
        channels, frames = w.getnchannels(), w.getnframes()
        pcm = array.array("h", w.readframes(frames))
    mono = [0.0] * frames
    for i in range(frames):
        total = 0
        for c in range(channels):
            total += pcm[i * channels + c]
        mono[i] = total / (channels * 32768.0)
    return mono, mid


def fold_loop(samples, length):
    """One period of the piece played round: the tail past `length` wraps."""
    out = [0.0] * length
    for i, v in enumerate(samples):
        out[i % length] += v
    return out


def trim_tail(samples, length, fade_seconds=0.25, floor=1e-3):
    """A one-shot: its notes and their ring-out, faded to silence at the end."""
    end = len(samples)
    while end > length and abs(samples[end - 1]) < floor:
        end -= 1
    out = samples[:end]
    fade = min(int(fade_seconds * RATE), len(out))
    for k in range(fade):
        out[len(out) - fade + k] *= 1.0 - (k + 1) / fade
    return out


def normalise(samples, rms_target, peak_limit=0.89):
    peak = max((abs(v) for v in samples), default=0.0)
    if peak == 0.0:
        return samples
    rms = math.sqrt(sum(v * v for v in samples) / len(samples))
    gain = min(rms_target / rms, peak_limit / peak)
    return [v * gain for v in samples]


def encode(samples, path, quality):
    wav = path + ".wav"
    with wave.open(wav, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
        w.writeframes(pcm.tobytes())
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-o", path, wav], check=True)
    os.remove(wav)


# --- The pieces -------------------------------------------------------------


def drum_bar(drums, bar, kick=(0, 2), snare=(1, 3), hats=8, velocity=90, open_hat=None):
    b = bar * 4
    for k in kick:
        drums.add(b + k, 0.25, KICK, velocity + 10)
    for s in snare:
        drums.add(b + s, 0.25, SNARE, velocity)
    for h in range(hats):
        t = h * 4.0 / hats
        if open_hat is not None and abs(t - open_hat) < 1e-9:
            drums.add(b + t, 0.5, OPEN_HAT, velocity - 25)
        else:
            drums.add(b + t, 0.125, HAT, velocity - (20 if h % 2 else 35))


def menu_theme(with_drums=True, name="MenuTheme", bars=16):
    """Relaxed, 120 bpm, A minor: electric piano, warm pad, bass and a
    vibraphone tune; 16 bars, 32 s round."""
    piece = Piece(name, 120, bars * 4, loop=True)
    pad = piece.part(0, WARM_PAD, 70)
    keys = piece.part(1, EPIANO, 92, 50)
    bass = piece.part(2, FINGER_BASS, 100)
    tune = piece.part(3, VIBES, 100, 78)
    drums = piece.part(DRUMS, 0, 85)
    progression = [("A3", "min"), ("F3", "maj"), ("C4", "maj"), ("G3", "maj"),
                   ("A3", "min"), ("F3", "maj"), ("C4", "maj"), ("E3", "maj")]
    melody = [  # (beat in the 8 bars, length, note)
        (0, 1.5, "E5"), (1.5, 0.5, "D5"), (2, 1, "C5"), (3, 1, "A4"),
        (4, 1.5, "C5"), (5.5, 0.5, "D5"), (6, 2, "A4"),
        (8, 1, "G4"), (9, 1, "C5"), (10, 1, "E5"), (11, 1, "G5"),
        (12, 1.5, "F5"), (13.5, 0.5, "E5"), (14, 2, "D5"),
        (16, 1.5, "E5"), (17.5, 0.5, "D5"), (18, 1, "C5"), (19, 1, "E5"),
        (20, 1.5, "A5"), (21.5, 0.5, "G5"), (22, 2, "F5"),
        (24, 1, "E5"), (25, 1, "D5"), (26, 1, "C5"), (27, 1, "D5"),
        (28, 3, "B4"), (31, 1, "E4"),
    ]
    for bar in range(bars):
        root, kind = progression[bar % 8]
        b = bar * 4
        notes = chord(root, kind)
        pad.chord(b, 4, notes, 60)
        for beat in range(4):  # offbeat piano stabs
            keys.chord(b + beat + 0.5, 0.4, [k + 12 for k in notes], 62 if beat % 2 else 70)
        r = n(root) - 24
        for t, length, k in ((0, 1.5, r), (1.5, 0.5, r + 12), (2, 1, r + 7), (3, 0.75, r)):
            bass.add(b + t, length * 0.95, k, 96)
        if with_drums:
            drum_bar(drums, bar, kick=(0, 2.5) if bar % 2 else (0, 2), hats=8, velocity=78,
                     open_hat=3.5 if bar % 4 == 3 else None)
    half = 0 if bars <= 8 else 1
    for repeat in range(bars // 8):
        if with_drums and repeat < half:
            continue  # the first half leaves the tune to the piano
        for t, length, k in melody:
            tune.add(repeat * 32 + t, length * 0.9, n(k), 92)
    return piece


def driving_loop():
    """Up-tempo, 140 bpm, E minor: driving synth bass, guitar chords, a saw
    lead, four-on-the-floor drums; 16 bars, 27.4 s round."""
    bars = 16
    piece = Piece("DrivingLoop", 140, bars * 4, loop=True)
    bass = piece.part(0, SYNTH_BASS, 100)
    guitar = piece.part(1, OVERDRIVE_GUITAR, 72, 40)
    lead = piece.part(2, SAW_LEAD, 80, 88)
    pad = piece.part(3, STRINGS, 60)
    drums = piece.part(DRUMS, 0, 95)
    progression = ["E2", "C2", "G2", "D2"]
    riff = [0, 0, 12, 0, 0, 12, 10, 12]  # eighths over the root
    lead_line = [  # (beat in 8 bars, length, note)
        (0, 0.5, "B4"), (0.5, 0.5, "E5"), (1, 1, "G5"), (2, 0.5, "F#5"), (2.5, 1.5, "E5"),
        (4, 0.5, "C5"), (4.5, 0.5, "E5"), (5, 1, "G5"), (6, 1, "A5"), (7, 1, "G5"),
        (8, 0.5, "B4"), (8.5, 0.5, "D5"), (9, 1, "G5"), (10, 1, "B5"), (11, 1, "A5"),
        (12, 1.5, "F#5"), (13.5, 0.5, "E5"), (14, 2, "D5"),
        (16, 0.5, "B4"), (16.5, 0.5, "E5"), (17, 1, "G5"), (18, 0.5, "F#5"), (18.5, 1.5, "E5"),
        (20, 0.5, "C5"), (20.5, 0.5, "E5"), (21, 1, "G5"), (22, 1, "C6"), (23, 1, "B5"),
        (24, 1, "G5"), (25, 1, "B5"), (26, 1, "D6"), (27, 1, "B5"),
        (28, 2, "A5"), (30, 1, "F#5"), (31, 1, "D5"),
    ]
    for bar in range(bars):
        root = n(progression[bar % 4])
        b = bar * 4
        for i, step in enumerate(riff):
            bass.add(b + i * 0.5, 0.45, root + step, 100 if i % 2 == 0 else 84)
        fifth = [root + 12, root + 19, root + 24]
        guitar.chord(b, 1.5, fifth, 80)
        guitar.chord(b + 1.5, 1.0, fifth, 70)
        guitar.chord(b + 2.5, 1.5, fifth, 76)
        third = 3 if bar % 4 == 0 else 4
        pad.chord(b, 4, [root + 24, root + 24 + third, root + 31], 50)
        drum_bar(drums, bar, kick=(0, 1, 2, 3), snare=(1, 3), hats=16, velocity=88,
                 open_hat=3.5 if bar % 2 else None)
        if bar % 8 == 7:
            drums.add(b + 3.5, 0.25, SNARE, 70)
            drums.add(b + 3.75, 0.25, SNARE, 80)
    drums.add(32, 1, CRASH, 90)
    for t, length, k in lead_line:
        lead.add(32 + t, length * 0.9, n(k), 90)
    return piece


def finish_sting():
    """The finish: a brass fanfare up to a held C major, 2.6 s and its ring."""
    piece = Piece("FinishSting", 132, 6, loop=False, tail_seconds=2.0)
    brass = piece.part(0, BRASS, 110)
    strings = piece.part(1, STRINGS, 90)
    timp = piece.part(2, 47, 100)  # timpani
    drums = piece.part(DRUMS, 0, 100)
    for i, k in enumerate(["G4", "C5", "E5"]):
        brass.add(i * 0.5, 0.45, n(k), 100)
    brass.chord(1.5, 4.0, [n("C5"), n("E5"), n("G5"), n("C6")], 112)
    strings.chord(1.5, 4.0, [n("C4"), n("G4"), n("E5")], 90)
    timp.add(0, 0.5, n("G2"), 90)
    timp.add(1.5, 1.0, n("C3"), 120)
    drums.add(1.5, 1.0, CRASH, 110)
    for i in range(6):
        drums.add(i * 0.25, 0.2, SNARE, 60 + i * 10)
    return piece


def result_jingle():
    """The result page: a bright marimba and glockenspiel tune over strings,
    ending home on C; about 5 s."""
    piece = Piece("ResultJingle", 120, 9, loop=False, tail_seconds=2.5)
    mallet = piece.part(0, MARIMBA, 110)
    glock = piece.part(1, GLOCK, 80, 80)
    strings = piece.part(2, STRINGS, 80)
    bass = piece.part(3, FINGER_BASS, 95)
    drums = piece.part(DRUMS, 0, 80)
    tune = [(0, 0.5, "C5"), (0.5, 0.5, "E5"), (1, 0.5, "G5"), (1.5, 0.5, "C6"),
            (2, 1, "B5"), (3, 1, "G5"), (4, 0.5, "A5"), (4.5, 0.5, "G5"),
            (5, 0.5, "F5"), (5.5, 0.5, "D5"), (6, 3, "C5")]
    for t, length, k in tune:
        mallet.add(t, length, n(k), 100)
        glock.add(t, length, n(k) + 12, 70)
    for t, notes, root in ((0, chord("C4"), "C2"), (2, chord("E3", "min"), "E2"),
                           (4, chord("F3"), "F2"), (5, chord("G3"), "G2"), (6, chord("C4"), "C2")):
        strings.chord(t, 3 if t == 6 else (2 if t < 4 else 1), notes, 70)
        bass.add(t, 0.9, n(root), 95)
    for beat in range(6):
        drums.add(beat, 0.2, KICK if beat % 2 == 0 else SIDESTICK, 80)
    drums.add(6, 1, CRASH, 85)
    return piece


def one_shot(name, program, notes, bpm=120, tail=1.0, drums=None):
    piece = Piece(name, bpm, max(t + l for t, l, _, _ in notes), loop=False, tail_seconds=tail)
    p = piece.part(0 if drums is None else DRUMS, program, 120)
    for t, length, key, velocity in notes:
        p.add(t, length, key, velocity)
    return piece


def effects():
    return [
        # A star earned: a quick glockenspiel rise.
        one_shot("StarChime", GLOCK, [(0, 0.25, n("E6"), 110), (0.25, 0.25, n("G6"), 110),
                                      (0.5, 1.0, n("C7"), 120)], bpm=240, tail=0.8),
        # A flag picked up: two vibraphone notes up a fifth.
        one_shot("FlagChime", VIBES, [(0, 0.3, n("G5"), 110), (0.3, 0.9, n("D6"), 120)],
                 bpm=240, tail=0.6),
        # A car bought: music-box arpeggio to the octave.
        one_shot("Purchase", MUSICBOX, [(0, 0.2, n("C6"), 110), (0.2, 0.2, n("E6"), 110),
                                        (0.4, 0.2, n("G6"), 115), (0.6, 1.0, n("C7"), 125)],
                 bpm=200, tail=0.8),
        # A level started and fuel spent: a bright synth-brass rise.
        one_shot("PlayStart", SYNTH_BRASS, [(0, 0.25, n("C4"), 100), (0.25, 0.25, n("G4"), 105),
                                            (0.5, 0.25, n("C5"), 110), (0.75, 0.75, n("E5"), 120)],
                 bpm=200, tail=0.6),
        # An interface button.
        one_shot("ButtonTap", WOODBLOCK, [(0, 0.1, n("E5"), 110)], bpm=240, tail=0.15),
    ]


PIECES = [  # (piece, loudness as RMS, Vorbis quality)
    (lambda: menu_theme(), 0.16, 0),
    (lambda: menu_theme(with_drums=False, name="MenuIntro", bars=8), 0.14, 0),
    (driving_loop, 0.17, 0),
    (finish_sting, 0.2, 1),
    (result_jingle, 0.18, 1),
] + [(lambda e=e: e, 0.12, 2) for e in effects()]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--soundfont", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--keep-midi", action="store_true")
    parser.add_argument("--only", help="one piece by name")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for make, rms, quality in PIECES:
            piece = make()
            if args.only and piece.name != args.only:
                continue
            samples, mid = render(piece, args.soundfont, work)
            length = piece.samples()
            if piece.loop:
                samples = fold_loop(samples, length)
            else:
                samples = trim_tail(samples, length)
            samples = normalise(samples, rms)
            out = os.path.join(args.out, piece.name + ".ogg")
            encode(samples, out, quality)
            if args.keep_midi:
                os.replace(mid, os.path.join(args.out, piece.name + ".mid"))
            print(f"{out}: {len(samples) / RATE:.2f} s, {os.path.getsize(out) // 1024} KiB"
                  f"{', loop' if piece.loop else ''}")


if __name__ == "__main__":
    main()
