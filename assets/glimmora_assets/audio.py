"""Sound synthesis in plain Python, and encoding to MP3 with lame.

A Sound is a list of mono float samples at 44.1 kHz in -1..1. One-shot
sounds get short fades so they start and end without a click; looping
sounds are made seamless (their end runs on into their start) and begin at
a zero crossing. Every random source is seeded, so the output never changes.
Each sound is set to the loudness of its kind (LOUDNESS), measured by the
EBU R128 meter of ffmpeg.
"""

import math
import os
import random
import re
import struct
import subprocess
import wave

RATE = 44100
TWO_PI = 2.0 * math.pi
PEAK = 10 ** (-1.0 / 20)        # decoded peaks stay at or under -1 dBFS

# The kinds of sound, each with the integrated loudness (LUFS, EBU R128) it is
# set to. The tool loops sound for seconds on end under the finger, all at one
# level so no tool is louder than the next; the effects (completions, pops,
# whooshes) play over them at about their level; the music sits a few dB under
# both. A button click is measured over the meter's 400 ms block, most of it
# silence, which rates so short a sound far below what the ear hears: its own
# target keeps the clicks crisp and no louder than the effects.
MUSIC, LOOP, EFFECT, CLICK = "music", "loop", "effect", "click"
LOUDNESS = {MUSIC: -22.0, LOOP: -18.0, EFFECT: -19.0, CLICK: -26.0}
LOUDNESS_TOLERANCE = 0.15       # LU; the meter reports tenths


class Sound:
    def __init__(self, samples, loop=False, kind=None):
        self.samples = samples
        self.loop = loop
        self.kind = kind or (LOOP if loop else EFFECT)

    @property
    def seconds(self):
        return len(self.samples) / RATE


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def n_of(seconds):
    return int(round(seconds * RATE))


def mix_into(buf, part, at, gain=1.0, wrap=False):
    """Adds part into buf starting at sample `at` (wrapping round for loops)."""
    n = len(buf)
    for i, v in enumerate(part):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def scale(samples, gain):
    return [v * gain for v in samples]


def peak(samples):
    return max(abs(v) for v in samples) if samples else 0.0


def normalise(samples, db):
    p = peak(samples)
    if p == 0:
        return samples
    return scale(samples, (10 ** (db / 20)) / p)


def fade(samples, fade_in=0.004, fade_out=0.01):
    out = list(samples)
    ni, no = n_of(fade_in), n_of(fade_out)
    for i in range(min(ni, len(out))):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / ni)
    for i in range(min(no, len(out))):
        out[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / no)
    return out


# Sources ----------------------------------------------------------------

def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n_of(seconds))]


def table(harmonics, size=2048):
    """One cycle of a waveform with the given harmonic amplitudes."""
    t = [0.0] * (size + 1)
    for h, a in enumerate(harmonics, 1):
        if a:
            for i in range(size):
                t[i] += a * math.sin(TWO_PI * h * i / size)
    t[size] = t[0]
    p = max(abs(v) for v in t) or 1.0
    return [v / p for v in t]


def play_table(tab, freq, seconds, phase=0.0, vibrato=(0.0, 0.0)):
    """Reads a wavetable at `freq` (a number or a function of time)."""
    size = len(tab) - 1
    n = n_of(seconds)
    out = [0.0] * n
    pos = phase * size
    vib_rate, vib_depth = vibrato
    fixed = not callable(freq)
    for i in range(n):
        f = freq if fixed else freq(i / RATE)
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TWO_PI * vib_rate * i / RATE)
        k = int(pos)
        frac = pos - k
        out[i] = tab[k] + (tab[k + 1] - tab[k]) * frac
        pos += f * size / RATE
        while pos >= size:
            pos -= size
    return out


def sine_sweep(f0, f1, seconds, curve="exp"):
    n = n_of(seconds)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / max(n - 1, 1)
        f = f0 * (f1 / f0) ** t if curve == "exp" else f0 + (f1 - f0) * t
        out[i] = math.sin(ph)
        ph += TWO_PI * f / RATE
    return out


def envelope(n, attack, decay_tau=None, hold=0.0, release=0.0):
    """Attack ramp, optional hold, then exponential decay, then release."""
    out = [0.0] * n
    na, nh, nr = n_of(attack), n_of(hold), n_of(release)
    for i in range(n):
        if i < na:
            v = i / na
        elif i < na + nh or decay_tau is None:
            v = 1.0
        else:
            v = math.exp(-(i - na - nh) / (decay_tau * RATE))
        if nr and i >= n - nr:
            v *= (n - i) / nr
        out[i] = v
    return out


def apply(samples, env):
    return [a * b for a, b in zip(samples, env)]


def add(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


# Filters ----------------------------------------------------------------

def _coeffs(kind, f, q):
    f = min(max(f, 10.0), RATE * 0.45)
    w = TWO_PI * f / RATE
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2 * q)
    if kind == "lp":
        b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
    elif kind == "hp":
        b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
    elif kind == "bp":
        b = (alpha, 0.0, -alpha)
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    return b[0] / a0, b[1] / a0, b[2] / a0, a1 / a0, a2 / a0


def biquad(x, kind, freq, q=0.707, block=32):
    """RBJ biquad; freq is a number or a function of time in seconds."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    fixed = not callable(freq)
    c = _coeffs(kind, freq, q) if fixed else None
    for start in range(0, len(x), block):
        if not fixed:
            c = _coeffs(kind, freq(start / RATE), q)
        b0, b1, b2, a1, a2 = c
        for i in range(start, min(start + block, len(x))):
            xi = x[i]
            yi = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, xi, y1, yi
            out[i] = yi
    return out


# Loops ------------------------------------------------------------------

def seamless(samples, length, crossfade):
    """A loop of `length` samples from a longer take: the take's overhang is
    cross-faded into its start (equal power), so the end runs on into the
    start; then the loop is turned to begin at a quiet zero crossing."""
    n, x = length, crossfade
    assert len(samples) >= n + x
    out = list(samples[:n])
    for i in range(x):
        t = i / x
        out[i] = (samples[i] * math.sin(0.5 * math.pi * t)
                  + samples[n + i] * math.cos(0.5 * math.pi * t))
    return turn_to_zero(out)


def turn_to_zero(loop):
    """Rotates a loop (which keeps it seamless) to start where the signal
    crosses zero most gently."""
    best, best_score = 0, None
    n = len(loop)
    for j in range(n):
        a, b = loop[j - 1], loop[j]
        if a <= 0.0 <= b:
            score = abs(a) + abs(b)
            if best_score is None or score < best_score:
                best, best_score = j, score
    return loop[best:] + loop[:best]


def wrap_tail(buf, length):
    """Folds everything past `length` back onto the start (a looped mix)."""
    out = list(buf[:length])
    for i in range(length, len(buf)):
        out[i % length] += buf[i]
    return out


# Output -----------------------------------------------------------------

def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for v in samples:
            frames += struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
        w.writeframes(bytes(frames))


def read_wav_peak(path):
    with wave.open(path, "rb") as w:
        data = w.readframes(w.getnframes())
        width = w.getsampwidth()
    assert width == 2
    count = len(data) // 2
    vals = struct.unpack(f"<{count}h", data)
    return max(abs(v) for v in vals) / 32768.0, count


def sox_effect(samples, work_path, effects):
    """Runs the samples through sox effects (repeatable, no dither)."""
    sox = os.environ.get("GLIMMORA_SOX", "sox")
    src, dst = work_path + ".in.wav", work_path + ".out.wav"
    write_wav(src, samples)
    subprocess.run([sox, "-R", "-D", "-V1", src, dst] + effects
                   + ["channels", "1"], check=True)
    with wave.open(dst, "rb") as w:
        data = w.readframes(w.getnframes())
    count = len(data) // 2
    return [v / 32768.0 for v in struct.unpack(f"<{count}h", data)]


def loudness(path, ffmpeg):
    """Integrated loudness of a sound file in LUFS, by ffmpeg's EBU R128 meter.
    A sound shorter than the meter's 400 ms block is followed by silence up to
    one block, so it is measured as the one block that holds it."""
    run = subprocess.run([ffmpeg, "-hide_banner", "-nostats", "-i", path,
                          "-af", "apad=whole_dur=0.4,ebur128", "-f", "null", "-"],
                         check=True, capture_output=True, text=True)
    summary = run.stderr[run.stderr.rindex("Summary:"):]
    return float(re.search(r"I:\s+(-?[0-9.]+) LUFS", summary).group(1))


def encode(sound, target, work_dir, tools):
    """Sets the sound to the loudness of its kind, encodes it with lame and
    checks the decoded peak and the encoded loudness; returns the length in
    seconds."""
    base = os.path.join(work_dir, "sound", os.path.basename(target)[:-4])
    os.makedirs(os.path.dirname(base), exist_ok=True)
    goal = LOUDNESS[sound.kind]
    wav = base + ".wav"
    # a known level to measure from, well clear of clipping
    level = normalise(sound.samples, -12.0)
    write_wav(wav, level)
    gain_db = goal - loudness(wav, tools["ffmpeg"])
    for _ in range(4):
        samples = scale(level, 10 ** (gain_db / 20))
        if peak(samples) > PEAK:
            raise RuntimeError(f"{target}: at {goal} LUFS it would peak above "
                               "-1 dBFS")
        write_wav(wav, samples)
        subprocess.run([tools["lame"], "--quiet", "--noreplaygain", "-b", "128",
                        "-q", "2", "-m", "m", wav, target], check=True)
        decoded = base + ".decoded.wav"
        subprocess.run([tools["lame"], "--quiet", "--decode", target, decoded],
                       check=True)
        p, count = read_wav_peak(decoded)
        if count != len(samples):
            raise RuntimeError(f"{target}: decoded {count} samples, "
                               f"expected {len(samples)}")
        if p > PEAK * 0.985:
            raise RuntimeError(f"{target}: at {goal} LUFS it peaks above -1 dBFS")
        got = loudness(target, tools["ffmpeg"])
        if abs(got - goal) <= LOUDNESS_TOLERANCE:
            return len(samples) / RATE
        gain_db += goal - got
    raise RuntimeError(f"{target}: its loudness stays off {goal} LUFS")
