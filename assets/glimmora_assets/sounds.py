"""The recipes of the game's 20 sounds.

Each recipe returns an audio.Sound. Loops (the tool sounds and the music)
are seamless; one-shots fade in and out within a few milliseconds.
"""

import math
import random

from . import audio as A
from .audio import RATE, TWO_PI, n_of


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


def bell(freq, seconds, tau, partials=((1, 1.0), (2.76, 0.3), (5.4, 0.12))):
    n = n_of(seconds)
    out = [0.0] * n
    for ratio, amp in partials:
        w = TWO_PI * freq * ratio / RATE
        t = tau / (1 + ratio * 0.6)
        for i in range(n):
            out[i] += amp * math.sin(w * i) * math.exp(-i / (t * RATE))
    na = n_of(0.003)
    for i in range(min(na, n)):
        out[i] *= i / na
    return out


# UI one-shots -----------------------------------------------------------

def tapbutton():
    tone = A.apply(A.sine_sweep(1500, 850, 0.12),
                   A.envelope(n_of(0.12), 0.002, 0.028))
    body = A.apply(A.sine_sweep(420, 260, 0.12),
                   A.envelope(n_of(0.12), 0.002, 0.02))
    click = A.apply(A.biquad(A.noise(0.12, 1), "bp", 3500, 1.2),
                    A.envelope(n_of(0.12), 0.0005, 0.004))
    s = A.add(A.scale(tone, 0.8), A.scale(body, 0.5), A.scale(click, 0.4))
    return A.Sound(A.fade(s, 0.002, 0.02))


def tap_correct():
    s = A.silence(0.28)
    A.mix_into(s, bell(midi(88), 0.28, 0.12), 0)
    A.mix_into(s, bell(midi(95), 0.2, 0.1), n_of(0.075))
    return A.Sound(A.fade(s, 0.002, 0.04))


def click():
    s = A.silence(0.09)
    for at, gain, f in ((0.0, 1.0, 3200), (0.028, 0.55, 2400)):
        burst = A.apply(A.biquad(A.noise(0.03, 3 + at * 1000), "bp", f, 2.0),
                        A.envelope(n_of(0.03), 0.0004, 0.003))
        A.mix_into(s, burst, n_of(at), gain)
    thump = A.apply(A.sine_sweep(180, 90, 0.05),
                    A.envelope(n_of(0.05), 0.001, 0.01))
    A.mix_into(s, thump, 0, 0.6)
    return A.Sound(A.fade(s, 0.001, 0.02))


def whoosh(rising, seconds=0.45, seed=5):
    n = n_of(seconds)
    lo, hi = 380.0, 3600.0

    def centre(t):
        u = t / seconds
        u = u if rising else 1 - u
        return lo * (hi / lo) ** u

    air = A.biquad(A.noise(seconds, seed), "bp", centre, 1.6)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    tone = A.sine_sweep(520, 1150, seconds) if rising else \
        A.sine_sweep(1150, 520, seconds)
    s = A.add(A.apply(air, env), A.scale(A.apply(tone, env), 0.08))
    return A.Sound(A.fade(s, 0.004, 0.02))


def button_setting_in():
    return whoosh(True)


def button_setting_out():
    return whoosh(False, seed=6)


def camera_shutter():
    s = A.silence(0.42)
    for at, gain, f in ((0.0, 1.0, 2600), (0.13, 0.85, 2000)):
        burst = A.apply(A.biquad(A.noise(0.04, int(7 + at * 100)), "bp", f, 1.6),
                        A.envelope(n_of(0.04), 0.0005, 0.006))
        A.mix_into(s, burst, n_of(at), gain)
        thump = A.apply(A.sine_sweep(160, 70, 0.06),
                        A.envelope(n_of(0.06), 0.001, 0.015))
        A.mix_into(s, thump, n_of(at), 0.5 * gain)
    whir = A.biquad(A.noise(0.09, 9), "bp", 1400, 3.0)
    whir = [v * (0.6 + 0.4 * math.sin(TWO_PI * 140 * i / RATE)) *
            math.sin(math.pi * i / len(whir)) for i, v in enumerate(whir)]
    A.mix_into(s, whir, n_of(0.03), 0.35)
    # the film winding on
    wind = A.biquad(A.noise(0.22, 10), "bp", 900, 2.0)
    wind = [v * (0.5 + 0.5 * math.sin(TWO_PI * 30 * i / RATE)) *
            math.sin(math.pi * i / len(wind)) for i, v in enumerate(wind)]
    A.mix_into(s, wind, n_of(0.18), 0.22)
    return A.Sound(A.fade(s, 0.001, 0.03))


def close_swoosh():
    seconds = 0.4
    n = n_of(seconds)
    air = A.biquad(A.noise(seconds, 12), "lp",
                   lambda t: 2400 * (300 / 2400) ** (t / seconds), 0.9)
    env = [min(1.0, i / n_of(0.05)) * math.exp(-i / n_of(0.12))
           for i in range(n)]
    return A.Sound(A.fade(A.apply(air, env), 0.004, 0.04))


# Characters --------------------------------------------------------------

def engine_rev():
    seconds = 1.7
    n = n_of(seconds)

    def rpm(t):
        if t < 0.15:
            return 32.0
        if t < 0.75:
            u = (t - 0.15) / 0.6
            return 32.0 + 62.0 * (1 - (1 - u) ** 2)
        u = min(1.0, (t - 0.75) / 0.8)
        return 94.0 - 56.0 * u

    out = [0.0] * n
    ph = 0.0
    rng = random.Random(14)
    amps = [1.0 / h ** 0.7 for h in range(1, 15)]
    for i in range(n):
        t = i / RATE
        f = rpm(t)
        v = 0.0
        for h, a in enumerate(amps, 1):
            if h * f < 4000:
                v += a * math.sin(h * ph)
        firing = 0.5 + 0.5 * math.sin(ph)
        out[i] = v * 0.25 + rng.uniform(-1, 1) * firing * 0.35
        ph += TWO_PI * f / RATE
    out = A.biquad(out, "lp", lambda t: 500 + 14 * rpm(t), 0.9)
    env = A.envelope(n, 0.04, None, release=0.3)
    return A.Sound(A.fade(A.apply(out, env), 0.01, 0.05))


def meow():
    seconds = 0.9
    n = n_of(seconds)

    def f0(t):
        if t < 0.3:
            return 480 + 300 * math.sin(0.5 * math.pi * t / 0.3)
        return 780 - 360 * ((t - 0.3) / 0.6) ** 0.8

    def formants(t):
        u = t / seconds
        if u < 0.4:
            k = u / 0.4
            return [(300 + 550 * k, 110), (2200 - 800 * k, 160), (3000, 250)]
        k = (u - 0.4) / 0.6
        return [(850 - 380 * k, 110), (1400 - 500 * k, 150), (2800, 250)]

    def gain(f, fs):
        return sum(1.0 / (1.0 + ((f - c) / b) ** 2) for c, b in fs)

    out = [0.0] * n
    ph = 0.0
    amps = [0.0] * 16
    for i in range(n):
        t = i / RATE
        f = f0(t) * (1 + 0.012 * math.sin(TWO_PI * 6 * t))
        if i % 64 == 0:
            fs = formants(t)
            amps = [gain(h * f, fs) / h ** 0.5 for h in range(1, 17)]
        v = 0.0
        for h in range(1, 17):
            if h * f > 6000:
                break
            v += amps[h - 1] * math.sin(h * ph)
        out[i] = v
        ph += TWO_PI * f / RATE
    env = [0.0] * n
    for i in range(n):
        t = i / RATE
        a = min(1.0, t / 0.07)
        r = min(1.0, (seconds - t) / 0.2)
        env[i] = a * r * (1 + 0.15 * math.sin(math.pi * t / seconds))
    return A.Sound(A.fade(A.apply(out, env), 0.005, 0.03))


def squeak():
    seconds = 0.42
    n = n_of(seconds)

    def f0(t):
        u = t / seconds
        return 1150 + 520 * math.sin(math.pi * min(1.0, u * 1.4)) - 150 * u

    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = f0(t) * (1 + 0.02 * math.sin(TWO_PI * 28 * t))
        v = 0.0
        for h in range(1, 8):
            v += math.sin(h * ph) / h * (1 if h % 2 else 0.6)
        out[i] = v
        ph += TWO_PI * f / RATE
    out = A.biquad(out, "bp", 2400, 1.2)
    env = [math.sin(math.pi * min(1.0, i / n)) ** 0.6 for i in range(n)]
    return A.Sound(A.fade(A.apply(out, env), 0.006, 0.04))


def pop():
    seconds = 0.16
    n = n_of(seconds)
    tone = A.apply(A.sine_sweep(260, 1250, 0.07) + A.silence(0.09),
                   A.envelope(n, 0.002, 0.045))
    click = A.apply(A.biquad(A.noise(seconds, 15), "hp", 2000),
                    A.envelope(n, 0.0005, 0.003))
    s = A.add(tone[:n], A.scale(click, 0.3))
    return A.Sound(A.fade(s, 0.002, 0.03))


def jingle():
    seconds = 1.7
    s = A.silence(seconds + 0.3)
    notes = [72, 76, 79, 84]
    for i, note in enumerate(notes):
        A.mix_into(s, bell(midi(note), 0.5, 0.25), n_of(0.1 * i), 0.8)
    for note in (84, 88, 91):
        A.mix_into(s, bell(midi(note), 1.2, 0.55), n_of(0.42), 0.6)
    rng = random.Random(16)
    for _ in range(10):
        note = rng.choice([96, 98, 100, 103, 105])
        A.mix_into(s, bell(midi(note), 0.3, 0.08), n_of(rng.uniform(0.45, 1.1)),
                   0.25)
    s = A.sox_effect(s, _work("jingle"), ["reverb", "30", "50", "60"])
    return A.Sound(A.fade(s[:n_of(seconds)], 0.002, 0.25))


def cheer():
    """Finish_cheer.mp3: a little crowd's "yay" over a bright fanfare, for a
    finished wash."""
    seconds = 1.8
    s = A.silence(seconds + 0.3)
    rng = random.Random(23)
    # voices: noise through two moving formants, each rising a little
    for v in range(9):
        at = rng.uniform(0.0, 0.25)
        length = rng.uniform(0.9, 1.3)
        n = n_of(length)
        voice = A.noise(length, 60 + v)
        f1 = rng.uniform(650, 900)
        f2 = rng.uniform(1500, 2100)
        low = A.biquad(voice, "bp", f1, 6.0)
        high = A.biquad(voice, "bp", f2, 7.0)
        env = A.envelope(n, 0.06, 0.45)
        A.mix_into(s, A.apply(A.add(low, A.scale(high, 0.6)), env), n_of(at),
                   0.7)
    for i, note in enumerate([72, 76, 79]):
        A.mix_into(s, bell(midi(note), 0.4, 0.2), n_of(0.08 * i), 0.5)
    for note in (84, 88, 91, 96):
        A.mix_into(s, bell(midi(note), 1.3, 0.6), n_of(0.3), 0.45)
    s = A.sox_effect(s, _work("cheer"), ["reverb", "40", "50", "70"])
    return A.Sound(A.fade(s[:n_of(seconds)], 0.004, 0.35))


# Tool loops --------------------------------------------------------------

def _loop_noise(seconds, seed, shape, crossfade=0.08):
    """A noise loop of `seconds`: shape(noise, length) returns the take."""
    extra = crossfade + 0.05
    take = shape(A.noise(seconds + extra, seed), seconds + extra)
    return A.seamless(take, n_of(seconds), n_of(crossfade))


def towel_rub():
    seconds, strokes = 2.0, 4

    def shape(x, length):
        f = lambda t: 900 + 700 * abs(math.sin(math.pi * strokes * t / seconds))
        y = A.biquad(x, "bp", f, 0.9)
        rng = random.Random(17)
        grain = [1.0] * len(y)
        g = 1.0
        for i in range(len(y)):
            if i % 220 == 0:
                g = rng.uniform(0.6, 1.0)
            grain[i] = g
        env = [(0.25 + 0.75 * abs(math.sin(math.pi * strokes * (i / RATE) /
                                           seconds)) ** 1.5) * grain[i]
               for i in range(len(y))]
        return A.apply(y, env)

    return A.Sound(_loop_noise(seconds, 18, shape), loop=True)


def shower():
    seconds = 2.0

    def shape(x, length):
        hiss = A.biquad(A.biquad(x, "hp", 1500), "lp", 9000)
        rumble = A.biquad(A.noise(length, 19), "lp", 420)
        return A.add(A.scale(hiss, 0.8), A.scale(rumble, 1.6))

    base = _loop_noise(seconds, 20, shape)
    rng = random.Random(21)
    for _ in range(26):
        f = rng.uniform(1800, 4200)
        drop = A.apply(A.sine_sweep(f, f * 1.4, 0.03),
                       A.envelope(n_of(0.03), 0.001, 0.006))
        A.mix_into(base, drop, rng.randrange(len(base)), 0.25, wrap=True)
    return A.Sound(base, loop=True)


def spray():
    seconds = 1.5

    def shape(x, length):
        hiss = A.biquad(A.biquad(x, "bp", 6000, 0.6), "hp", 2500)
        return [v * (0.85 + 0.15 * math.sin(TWO_PI * 24 * i / RATE))
                for i, v in enumerate(hiss)]

    return A.Sound(_loop_noise(seconds, 22, shape), loop=True)


def hair_dryer():
    seconds = 2.0
    n = n_of(seconds)

    def shape(x, length):
        air = A.add(A.scale(A.biquad(x, "lp", 2600), 0.7),
                    A.scale(A.biquad(x, "bp", 520, 1.4), 1.4))
        return air

    air = _loop_noise(seconds, 23, shape)
    hum_table = A.table([1.0, 0.5, 0.3, 0.6, 0.15, 0.1, 0.08, 0.2])
    hum = A.play_table(hum_table, 180.0, seconds)   # 360 whole cycles
    blade = [math.sin(TWO_PI * 720 * i / RATE) for i in range(n)]
    s = [a + 0.18 * h + 0.05 * b for a, h, b in zip(air, hum, blade)]
    return A.Sound(A.turn_to_zero(s), loop=True)


def polish_shimmer():
    seconds = 2.0

    def shape(x, length):
        swish = A.biquad(x, "bp", lambda t: 2200 + 900 * math.sin(
            TWO_PI * t / (seconds / 2)), 1.0)
        return [v * (0.5 + 0.5 * math.sin(TWO_PI * i / RATE / (seconds / 2)))
                for i, v in enumerate(swish)]

    base = A.scale(_loop_noise(seconds, 24, shape), 0.5)
    rng = random.Random(25)
    for k in range(8):
        note = rng.choice([84, 86, 88, 91, 93, 96])
        at = n_of(k * seconds / 8 + rng.uniform(0, 0.08))
        A.mix_into(base, bell(midi(note), 0.35, 0.12), at, 0.35, wrap=True)
    return A.Sound(A.turn_to_zero(base), loop=True)


def accessory_twinkle():
    seconds = 2.0
    n = n_of(seconds)
    base = [0.0] * n
    arpeggio = [84, 88, 91, 96, 91, 88, 86, 91]
    for k, note in enumerate(arpeggio):
        A.mix_into(base, bell(midi(note), 0.5, 0.16), n_of(k * seconds / 8),
                   0.6, wrap=True)
    rng = random.Random(26)
    for _ in range(24):
        f = rng.uniform(5000, 9000)
        g = A.apply([math.sin(TWO_PI * f * i / RATE) for i in range(n_of(0.02))],
                    A.envelope(n_of(0.02), 0.001, 0.004))
        A.mix_into(base, g, rng.randrange(n), 0.12, wrap=True)
    return A.Sound(A.turn_to_zero(base), loop=True)


# Music -------------------------------------------------------------------

def _work(name):
    """Path stem for sox's intermediate files (in the build's work folder)."""
    import os
    import tempfile
    d = os.environ.get("GLIMMORA_SOUND_WORK") or tempfile.gettempdir()
    os.makedirs(d, exist_ok=True)
    return os.path.join(d, f"sox_{name}")


MELODY = [
    # 16 bars over C - Am - F - G; (note or None for a rest, eighths)
    [(76, 2), (79, 2), (84, 3), (83, 1)], [(81, 2), (76, 2), (72, 4)],
    [(77, 2), (81, 2), (84, 2), (81, 2)], [(79, 3), (77, 1), (76, 2), (74, 2)],
    [(76, 1), (77, 1), (79, 2), (76, 2), (72, 2)], [(69, 2), (72, 2), (76, 3), (74, 1)],
    [(72, 2), (77, 2), (81, 2), (79, 1), (77, 1)], [(79, 4), (74, 2), (None, 2)],
    [(84, 2), (83, 1), (81, 1), (79, 2), (76, 2)], [(81, 2), (83, 1), (84, 1), (88, 3), (86, 1)],
    [(84, 2), (81, 2), (77, 2), (81, 2)], [(83, 2), (86, 2), (79, 4)],
    [(88, 2), (86, 1), (84, 1), (79, 2), (76, 2)], [(84, 2), (83, 1), (81, 1), (76, 2), (81, 2)],
    [(77, 1), (79, 1), (81, 2), (84, 2), (81, 2)], [(83, 2), (86, 1), (83, 1), (79, 2), (None, 2)],
]
CHORDS = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)]


def bgmusic():
    """A cheerful 32 s loop at 120 beats a minute: 16 bars of C, Am, F, G
    with bass, offbeat chords, a bell melody and a light kit."""
    beat = 0.5
    bars = 16
    length = n_of(bars * 4 * beat)
    buf = [0.0] * (length + n_of(1.0))
    lead = A.table([1.0, 0.0, 0.33, 0.0, 0.16, 0.0, 0.08])
    bass_t = A.table([1.0, 0.45, 0.15])
    keys = A.table([1.0, 0.3, 0.0, 0.12])
    cache = {}

    def note(tab, f, seconds, attack, tau, release=0.04, vib=(0.0, 0.0)):
        key = (id(tab), round(f, 3), seconds, attack, tau)
        if key not in cache:
            n = n_of(seconds)
            cache[key] = A.apply(A.play_table(tab, f, seconds, vibrato=vib),
                                 A.envelope(n, attack, tau, release=release))
        return cache[key]

    kick = A.apply(A.sine_sweep(150, 48, 0.22), A.envelope(n_of(0.22), 0.002, 0.07))
    snare = A.add(A.scale(A.apply(A.biquad(A.noise(0.18, 30), "bp", 2500, 0.8),
                                  A.envelope(n_of(0.18), 0.001, 0.045)), 0.8),
                  A.scale(A.apply(A.sine_sweep(240, 180, 0.18),
                                  A.envelope(n_of(0.18), 0.001, 0.03)), 0.4))
    hat = A.apply(A.biquad(A.noise(0.06, 31), "hp", 7000),
                  A.envelope(n_of(0.06), 0.0005, 0.012))

    for bar in range(bars):
        root, third, fifth = CHORDS[bar % 4]
        t0 = bar * 4 * beat
        # bass
        for at, dur, pitch in ((0, 1.4, root - 24), (1.5, 0.45, fifth - 24),
                               (2, 0.9, root - 24), (3, 0.45, root - 12),
                               (3.5, 0.35, fifth - 24)):
            A.mix_into(buf, note(bass_t, midi(pitch), dur * beat, 0.004, 0.25),
                       n_of(t0 + at * beat), 0.55)
        # chords on the offbeats
        for off in (0.5, 1.5, 2.5, 3.5):
            for pitch in (root, third, fifth):
                A.mix_into(buf, note(keys, midi(pitch), 0.34 * beat, 0.003, 0.08),
                           n_of(t0 + off * beat), 0.16)
        # melody
        pos = 0
        for pitch, eighths in MELODY[bar]:
            if pitch is not None:
                dur = eighths * beat / 2 * 0.9
                A.mix_into(buf, note(lead, midi(pitch), dur, 0.006, 0.35,
                                     release=0.05, vib=(5.5, 0.004)),
                           n_of(t0 + pos * beat / 2), 0.32)
            pos += eighths
        # drums
        for at in (0, 2, 2.5):
            A.mix_into(buf, kick, n_of(t0 + at * beat), 0.75)
        for at in (1, 3):
            A.mix_into(buf, snare, n_of(t0 + at * beat), 0.4)
        for k in range(8):
            A.mix_into(buf, hat, n_of(t0 + k * beat / 2), 0.22 if k % 2 else 0.12)

    loop = A.wrap_tail(buf, length)
    # a touch of room: reverberate two rounds and keep the second, so the
    # reverb's tail also runs on across the loop point
    wet = A.sox_effect(loop + loop, _work("music"), ["reverb", "22", "50", "40"])
    loop = wet[length:2 * length]
    return A.Sound(A.fade(loop, 0.003, 0.0), loop=True)


# What each sound is, and so the loudness it is set to (audio.LOUDNESS).
MUSIC, LOOP, EFFECT, CLICK = A.MUSIC, A.LOOP, A.EFFECT, A.CLICK

RECIPES = {
    "bgmusic.mp3": (bgmusic, MUSIC),
    "tapbutton.mp3": (tapbutton, CLICK),
    "Tap_correct.mp3": (tap_correct, EFFECT),
    "click.mp3": (click, CLICK),
    "vehical_sound_2.mp3": (engine_rev, EFFECT),
    "animal_sound_2.mp3": (meow, EFFECT),
    "towel_rub.mp3": (towel_rub, LOOP),
    "Shower.mp3": (shower, LOOP),
    "spray.mp3": (spray, LOOP),
    "hair_dryer.mp3": (hair_dryer, LOOP),
    "Dress.mp3": (polish_shimmer, LOOP),
    "Aesesury.mp3": (accessory_twinkle, LOOP),
    "squeeze_toy.mp3": (squeak, EFFECT),
    "octopus_click.mp3": (pop, EFFECT),
    "Complete_chocolatemaking.mp3": (jingle, EFFECT),
    "Finish_cheer.mp3": (cheer, EFFECT),
    "button_settingin.mp3": (button_setting_in, EFFECT),
    "button_settingout.mp3": (button_setting_out, EFFECT),
    "camera_sound.mp3": (camera_shutter, CLICK),
    "closecamera.mp3": (close_swoosh, EFFECT),
}


def make(name):
    recipe, kind = RECIPES[name]
    sound = recipe()
    sound.kind = kind
    return sound
