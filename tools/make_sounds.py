#!/usr/bin/env python3
"""Synthesises the game's sounds and its music loop into assets/sounds/*.wav.

Every clip is made here from sine partials and envelopes, so the repository holds no
recorded audio. The files are 22050 Hz mono 16-bit: the sounds are short and soft and the
music is an 8-bar loop, which keeps them small. Run it from anywhere:

    python3 tools/make_sounds.py [output folder]
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
SAMPLE_MAX = 32767

# Every clip starts and ends at silence, so neither its start nor its end clicks.
EDGE_FADE_SECONDS = 0.004

# Peaks below full scale: nothing clips, and the interface stays gentler than the music bed.
CLICK_PEAK = 0.45
POPUP_PEAK = 0.40
UPGRADE_PEAK = 0.50
BUILDING_PEAK = 0.55
MUSIC_PEAK = 0.30

A4_MIDI = 69
A4_HZ = 440.0
SEMITONES_PER_OCTAVE = 12


def midi_hz(note):
    return A4_HZ * 2.0 ** ((note - A4_MIDI) / SEMITONES_PER_OCTAVE)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buffer, samples, start_seconds, gain=1.0):
    start = int(round(start_seconds * RATE))
    if start + len(samples) > len(buffer):
        buffer.extend([0.0] * (start + len(samples) - len(buffer)))
    for index, value in enumerate(samples):
        buffer[start + index] += value * gain


def adsr(t, length, attack, decay, sustain, release):
    """Attack to 1, decay to the sustain level, release to 0 over the last `release` seconds."""
    if t < attack:
        level = t / attack
    elif t < attack + decay:
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay
    else:
        level = sustain
    release_start = length - release
    if t > release_start:
        level *= max(0.0, (length - t) / release)
    return level


def tone(frequency, seconds, partials, attack, decay, sustain, release, vibrato=0.0, vibrato_hz=5.0):
    """A note of harmonic partials [(multiple, amplitude), ...] under an ADSR envelope."""
    count = int(round(seconds * RATE))
    out = []
    phase = 0.0
    for index in range(count):
        t = index / RATE
        wobble = 1.0 + vibrato * math.sin(2.0 * math.pi * vibrato_hz * t) * min(1.0, t / 0.2)
        phase += 2.0 * math.pi * frequency * wobble / RATE
        value = sum(amplitude * math.sin(multiple * phase) for multiple, amplitude in partials)
        out.append(value * adsr(t, seconds, attack, decay, sustain, release))
    return out


def pluck(frequency, seconds, partials, attack, decay_time):
    """A struck note: a quick rise, then an exponential fall that reaches silence at its end."""
    count = int(round(seconds * RATE))
    out = []
    for index in range(count):
        t = index / RATE
        rise = min(1.0, t / attack)
        tail = max(0.0, (seconds - t) / (seconds * 0.25)) if t > seconds * 0.75 else 1.0
        level = rise * math.exp(-t / decay_time) * tail
        value = sum(amplitude * math.sin(2.0 * math.pi * frequency * multiple * t)
                    for multiple, amplitude in partials)
        out.append(value * level)
    return out


def sweep(start_hz, end_hz, seconds, partials, attack, decay_time):
    """A pitch glide on an exponential curve, shaped like a pluck."""
    count = int(round(seconds * RATE))
    out = []
    phase = 0.0
    for index in range(count):
        t = index / RATE
        frequency = start_hz * (end_hz / start_hz) ** (t / seconds)
        phase += 2.0 * math.pi * frequency / RATE
        rise = min(1.0, t / attack)
        level = rise * math.exp(-t / decay_time)
        out.append(level * sum(amplitude * math.sin(multiple * phase) for multiple, amplitude in partials))
    return out


def finish(samples, peak):
    """Scales to the peak and fades the edges to silence."""
    loudest = max(abs(value) for value in samples) or 1.0
    scaled = [value * peak / loudest for value in samples]
    fade = int(EDGE_FADE_SECONDS * RATE)
    for index in range(min(fade, len(scaled))):
        level = index / fade
        scaled[index] *= level
        scaled[-1 - index] *= level
    return scaled


# --- the sounds --------------------------------------------------------------------------

SOFT = [(1, 1.0), (2, 0.12)]
BELL = [(1, 1.0), (2, 0.30), (3, 0.10), (4.2, 0.05)]
BRASS = [(1, 1.0), (2, 0.50), (3, 0.30), (4, 0.18), (5, 0.10), (6, 0.05)]


def ui_button_click():
    """A soft pop: a tiny drop in pitch that dies within a few hundredths of a second."""
    seconds = 0.07
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    for index in range(count):
        t = index / RATE
        frequency = 520.0 + 380.0 * math.exp(-t / 0.012)
        phase += 2.0 * math.pi * frequency / RATE
        level = min(1.0, t / 0.002) * math.exp(-t / 0.016)
        out.append(level * (math.sin(phase) + 0.1 * math.sin(2.0 * phase)))
    return finish(out, CLICK_PEAK)


def ui_open_popup():
    """A rising bloop, as if the panel bubbled up."""
    return finish(sweep(420.0, 880.0, 0.16, SOFT, 0.006, 0.06), POPUP_PEAK)


def ui_close_popup():
    """The same bloop falling, as the panel sinks away."""
    return finish(sweep(820.0, 400.0, 0.14, SOFT, 0.006, 0.05), POPUP_PEAK)


def upgrade():
    """Coin chimes: two bright bell notes a fourth apart, the second ringing longer."""
    out = silence(0.6)
    mix_into(out, pluck(midi_hz(83), 0.30, BELL, 0.003, 0.09), 0.0, 0.8)  # B5
    mix_into(out, pluck(midi_hz(88), 0.52, BELL, 0.003, 0.16), 0.07, 1.0)  # E6
    return finish(out, UPGRADE_PEAK)


def building():
    """A little fanfare: a quick C major arpeggio up to a held top note over a soft chord."""
    out = silence(1.35)
    step = 0.12
    for index, note in enumerate((72, 76, 79)):  # C5 E5 G5
        mix_into(out, tone(midi_hz(note), step * 1.4, BRASS, 0.012, 0.05, 0.7, 0.04), index * step, 0.6)
    held = 3 * step
    mix_into(out, tone(midi_hz(84), 0.95, BRASS, 0.015, 0.15, 0.65, 0.35, vibrato=0.004), held, 0.8)  # C6
    for note in (60, 67, 72):  # C4 G4 C5 underneath
        mix_into(out, tone(midi_hz(note), 0.95, SOFT, 0.06, 0.2, 0.6, 0.4), held, 0.25)
    return finish(out, BUILDING_PEAK)


# --- the music ---------------------------------------------------------------------------

BEATS_PER_MINUTE = 96
BEATS_PER_BAR = 4
BARS = 8
BEAT = 60.0 / BEATS_PER_MINUTE

LEAD = [(1, 1.0), (2, 0.22), (3, 0.08)]
BASS = [(1, 1.0), (2, 0.30), (3, 0.05)]
MARIMBA = [(1, 1.0), (4, 0.18)]

# (bar, beat, length in beats, MIDI note): a calm tune on the C major pentatonic.
MELODY = [
    (0, 0, 1, 76), (0, 1, 1, 79), (0, 2, 0.5, 81), (0, 2.5, 0.5, 79), (0, 3, 1, 76),
    (1, 0, 1.5, 72), (1, 1.5, 0.5, 74), (1, 2, 2, 76),
    (2, 0, 1, 81), (2, 1, 0.5, 79), (2, 1.5, 0.5, 77), (2, 2, 1, 76), (2, 3, 1, 72),
    (3, 0, 1.5, 74), (3, 1.5, 0.5, 76), (3, 2, 1, 74), (3, 3, 1, 71),
    (4, 0, 0.5, 76), (4, 0.5, 0.5, 79), (4, 1, 1, 84), (4, 2, 0.5, 83), (4, 2.5, 0.5, 81), (4, 3, 1, 79),
    (5, 0, 1, 81), (5, 1, 1, 76), (5, 2, 1, 72), (5, 3, 1, 76),
    (6, 0, 1, 77), (6, 1, 1, 81), (6, 2, 1, 79), (6, 3, 0.5, 77), (6, 3.5, 0.5, 76),
    (7, 0, 1, 74), (7, 1, 1, 71), (7, 2, 1.5, 72),
]

# One chord a bar: its bass root and the three notes the marimba strikes.
CHORDS = [
    (48, (60, 64, 67)),  # C
    (45, (57, 60, 64)),  # Am
    (41, (57, 60, 65)),  # F
    (43, (55, 59, 62)),  # G
    (48, (60, 64, 67)),  # C
    (45, (57, 60, 64)),  # Am
    (41, (57, 60, 65)),  # F
    (43, (55, 59, 62)),  # G, back to C as the loop starts again
]

# (beat, length in beats, semitones above the root) of the bass in each bar.
BASS_PATTERN = [(0, 1.5, 0), (2, 1.0, 7), (3, 0.75, 0)]
MARIMBA_BEATS = (1.5, 3.5)
LEAD_GAIN = 0.34
BASS_GAIN = 0.42
MARIMBA_GAIN = 0.12
# Everything has died away this long before the loop ends, so that its restart is clean.
LOOP_TAIL_SECONDS = 0.08


def market_music_1():
    loop_seconds = BARS * BEATS_PER_BAR * BEAT
    out = silence(loop_seconds)

    def at(bar, beat):
        return (bar * BEATS_PER_BAR + beat) * BEAT

    def fits(start, seconds):
        return min(seconds, loop_seconds - LOOP_TAIL_SECONDS - start)

    for bar, beat, beats, note in MELODY:
        start = at(bar, beat)
        seconds = fits(start, beats * BEAT * 0.95)
        mix_into(out, tone(midi_hz(note), seconds, LEAD, 0.012, 0.12, 0.6, 0.08, vibrato=0.003), start, LEAD_GAIN)
    for bar, (root, chord) in enumerate(CHORDS):
        for beat, beats, interval in BASS_PATTERN:
            start = at(bar, beat)
            seconds = fits(start, beats * BEAT * 0.9)
            mix_into(out, tone(midi_hz(root + interval), seconds, BASS, 0.008, 0.1, 0.7, 0.06), start, BASS_GAIN)
        for beat in MARIMBA_BEATS:
            start = at(bar, beat)
            seconds = fits(start, BEAT * 1.2)
            for note in chord:
                mix_into(out, pluck(midi_hz(note), seconds, MARIMBA, 0.003, 0.18), start, MARIMBA_GAIN)
    del out[int(round(loop_seconds * RATE)):]
    return finish(out, MUSIC_PEAK)


SOUNDS = {
    "ui_button_click": ui_button_click,
    "ui_open_popup": ui_open_popup,
    "ui_close_popup": ui_close_popup,
    "upgrade": upgrade,
    "Building": building,
    "market_music_1": market_music_1,
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, value)) * SAMPLE_MAX)))
                      for value in samples)
    with wave.open(path, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        path = os.path.join(folder, name + ".wav")
        write_wav(path, samples)
        peak = max(abs(value) for value in samples)
        print(f"{name}.wav: {len(samples) / RATE:.2f} s, peak {20 * math.log10(peak):.1f} dBFS")


if __name__ == "__main__":
    main()
