// Writes the game's sound effects and its looping theme as 16-bit mono WAV files, plus sounds.json,
// the sound table the audio manager loads. Usage: gen_sounds OUT_DIR
//
// Output is byte-for-byte reproducible: every random draw comes from a fixed seed, and the synthesis
// uses only + - * / and floor (no libm sin/exp/pow, whose last bits may differ between libraries),
// so the committed files can be checked against a fresh run.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Samples per second. Seconds turn into sample counts through this rate, and Wav writes it into
// the header, so lengths and pitches hold if it changes, while the output bytes do not.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// sin(2*pi*x) from a range reduction and an odd Taylor polynomial (error below 1e-7).
double Sine(double x) {
    // Whole turns are dropped first: x = 0.75 becomes -0.25, so t is -pi/2 and the result is -1.
    double y = x - std::floor(x + 0.5); // [-0.5, 0.5)
    double t = 2 * kPi * y;             // [-pi, pi)
    // Since sin(pi - t) = sin(t), both outer quarters fold into [-pi/2, pi/2], for example 3pi/4
    // to pi/4. The polynomial stops at the 11th power and keeps its stated error only in that
    // range.
    if (t > kPi / 2) t = kPi - t;
    if (t < -kPi / 2) t = -kPi - t;
    double t2 = t * t;
    return t * (1 - t2 / 6 * (1 - t2 / 20 * (1 - t2 / 42 * (1 - t2 / 72 * (1 - t2 / 110)))));
}

// Equal-tempered frequency of a MIDI note, A4 = 69 = 440 Hz, from a table of semitone ratios.
double NoteHz(int midi) {
    static const double kRatio[12] = {1.0,
                                      1.0594630943592953,
                                      1.122462048309373,
                                      1.189207115002721,
                                      1.2599210498948732,
                                      1.3348398541700344,
                                      1.4142135623730951,
                                      1.4983070768766815,
                                      1.5874010519681994,
                                      1.681792830507429,
                                      1.7817974362806785,
                                      1.887748625363387};
    int n = midi - 69;
    // Rounds down for notes below A4 too, where plain division would round towards zero and give a
    // negative table index. Note 60 has n = -9 and oct = -1, so it takes ratio 3, and one halving
    // gives about 261.6 Hz.
    int oct = n >= 0 ? n / 12 : -((-n + 11) / 12);
    double f = 440.0 * kRatio[n - oct * 12];
    for (; oct > 0; --oct)
        f *= 2;
    for (; oct < 0; ++oct)
        f /= 2;
    return f;
}

// A 32-bit xorshift generator. Its state must never be zero, because shifts and xors would then
// return zero forever, so a zero seed is replaced. Each draw advances the state, which makes the
// number and order of draws in a recipe part of its sound: one extra draw changes all the noise
// after it.
class Rng {
  public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double Bipolar() { return static_cast<double>(Next()) / 2147483648.0 - 1.0; } // [-1, 1)
    double Unit() { return static_cast<double>(Next()) / 4294967296.0; }          // [0, 1)

  private:
    uint32_t s_;
};

// The 32-bit FNV-1a hash; the multiplication wraps modulo 2^32 by design. WriteSound seeds the
// generator with the hash of the sound's name, so renaming a sound also changes its random parts.
uint32_t Fnv(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

enum class Wave { Sine, Triangle, Square, Saw };

// Takes the phase in cycles, not radians, and uses only its fraction. Sine starts at 0, while the
// triangle and the saw start at -1; the triangle climbs to 1 at half a cycle and falls back.
// `duty` matters for the square alone: it is the share of the cycle spent at 1.
double Osc(Wave w, double phase, double duty) {
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return Sine(p);
    case Wave::Triangle:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square:
        return p < duty ? 1.0 : -1.0;
    case Wave::Saw:
        return 2 * p - 1;
    }
    return 0;
}

// A mono sample buffer; a looping buffer wraps everything written past its end back to its start.
struct Buffer {
    std::vector<double> s;
    bool wrap = false;
    explicit Buffer(double seconds, bool loop = false)
        : s(static_cast<size_t>(seconds * kRate + 0.5), 0.0), wrap(loop) {}
    // Voices are mixed by adding, so their samples may overlap freely. In a one-shot buffer a
    // voice that outlasts the sound is simply cut off. A looping buffer must not be empty, since
    // the index is taken modulo its length.
    void Add(long i, double v) {
        long n = static_cast<long>(s.size());
        if (wrap) {
            i %= n;
            // The remainder keeps the sign of the dividend: with 10 samples, index -3 stays -3 and
            // needs the 10 added to land on 7.
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return;
        }
        s[static_cast<size_t>(i)] += v;
    }
};

// One voice: frequency glides linearly f0 -> f1; amplitude rises over `attack`, then decays with time
// constant `tau` (0 = no decay); the last `release` seconds fade linearly to silence.
struct Tone {
    // Times are in seconds and frequencies in hertz. T fills seven of these fields; a recipe that
    // needs another attack, release, duty, vibrato or filter sets it afterwards, before calling
    // Play.
    double start = 0, dur = 0.2;
    double f0 = 440, f1 = 440;
    Wave wave = Wave::Sine;
    double amp = 0.5, attack = 0.005, tau = 0, release = 0.02;
    double duty = 0.5;
    // A depth of 0.02 on a 440 Hz note swings it between 431.2 and 448.8 Hz.
    double vibHz = 0, vibDepth = 0; // vibrato rate and depth (fraction of the frequency)
    double lowpass = 0;             // one-pole cutoff in Hz, 0 for none
};

// The coefficient of a one-pole low-pass filter with cutoff `hz`.
double OnePole(double hz) {
    // Gives the share of the distance to the input that the filter covers per sample: 0 at 0 Hz,
    // nearing 1 for high cutoffs. For 4000 Hz it is 25133 / 69233, about 0.36.
    return (2 * kPi * hz) / (kRate + 2 * kPi * hz);
}

// The per-sample factor of a decay with time constant `tau` seconds (0 = no decay).
double Decay(double tau) {
    // For tau = 0.05 the constant spans 2205 samples, and multiplying that often by 1 - 1/2205
    // leaves about 0.37 of the level. `tau` must be longer than one sample, or the factor would
    // fall to zero or below.
    return tau > 0 ? 1.0 - 1.0 / (tau * kRate) : 1.0;
}

// The gain at `time` seconds into a voice of `dur` seconds whose decay has reached `env`: the rise over
// `attack` and the linear fade over the last `release` seconds (either 0 for none).
double Envelope(double env, double time, double dur, double attack, double release) {
    // Attack and release are separate factors, so in a short voice they may overlap and both
    // apply. With dur 0.2 and release 0.02, the gain at 0.19 s is half of `env`.
    double g = env;
    if (attack > 0 && time < attack) g *= time / attack;
    double left = dur - time;
    if (release > 0 && left < release) g *= left / release;
    return g;
}

// Mixes one voice into the buffer. For each sample it works out the gliding frequency, advances
// the phase, shapes the wave with the envelope and passes it through the low-pass filter. `phase`,
// `env` and `lp` carry over from sample to sample, so the loop must run in order from the first
// sample.
void Play(Buffer& b, const Tone& t) {
    long n = static_cast<long>(t.dur * kRate);
    long first = static_cast<long>(t.start * kRate);
    double phase = 0, env = 1, lp = 0;
    double decay = Decay(t.tau);
    // A coefficient of 1 switches the filter off: `lp` then takes over each input sample whole.
    double a = t.lowpass > 0 ? OnePole(t.lowpass) : 1.0;
    for (long i = 0; i < n; ++i) {
        double time = static_cast<double>(i) / kRate;
        // The glide is a straight line in hertz. From 1500 to 1100 Hz the halfway point is 1300;
        // the end value is approached but not reached, as i stays below n.
        double f = t.f0 + (t.f1 - t.f0) * (static_cast<double>(i) / n);
        if (t.vibDepth > 0) f *= 1 + t.vibDepth * Sine(t.vibHz * time);
        // The phase is summed step by step instead of computed as frequency times time, which
        // would bend the pitch wrongly during a glide or vibrato. At 441 Hz it grows by 0.01 cycle
        // per sample.
        phase += f / kRate;
        double g = Envelope(env, time, t.dur, t.attack, t.release);
        // Decays after the gain was taken, so the first sample uses the full level.
        env *= decay;
        double v = Osc(t.wave, phase, t.duty);
        lp += a * (v - lp);
        b.Add(first + i, t.amp * g * lp);
    }
}

// Filtered noise: a band between `highpass` and a low-pass cutoff that glides lp0 -> lp1 (Hz).
struct Noise {
    // Units are those of Tone. The two low-pass cutoffs are the ends of a glide; equal values keep
    // the filter still. N leaves attack, release and crackle at these defaults.
    double start = 0, dur = 0.1;
    double amp = 0.5, attack = 0.002, tau = 0, release = 0.02;
    double lp0 = 8000, lp1 = 8000, highpass = 0;
    double crackle = 0; // chance per sample of a sharp tick, for sizzles and sparks
};

// Shapes random samples the way the other Play shapes a wave. It takes one draw per sample, or two
// with crackle, so a change to the length or to crackle shifts the random numbers that later steps
// of the same recipe get.
void Play(Buffer& b, const Noise& nz, Rng& rng) {
    long n = static_cast<long>(nz.dur * kRate);
    long first = static_cast<long>(nz.start * kRate);
    double env = 1, lp = 0, hp = 0;
    double decay = Decay(nz.tau);
    // Zero keeps `hp` at 0 throughout, so without a highpass nothing is subtracted below.
    double ha = nz.highpass > 0 ? OnePole(nz.highpass) : 0.0;
    for (long i = 0; i < n; ++i) {
        double time = static_cast<double>(i) / kRate;
        double fc = nz.lp0 + (nz.lp1 - nz.lp0) * (static_cast<double>(i) / n);
        double a = OnePole(fc);
        double v = rng.Bipolar();
        // The left test comes first so that noise without crackle spends no second draw. A chance
        // of 0.004 gives about 176 ticks a second, each three times the plain sample before
        // filtering.
        if (nz.crackle > 0 && rng.Unit() < nz.crackle) v *= 3;
        lp += a * (v - lp);
        // `hp` follows the slow part of the low-passed signal; taking it away leaves the band
        // above the highpass cutoff.
        hp += ha * (lp - hp);
        double out = lp - hp;
        double g = Envelope(env, time, nz.dur, nz.attack, nz.release);
        env *= decay;
        b.Add(first + i, nz.amp * g * out);
    }
}

// Scales to the given peak and converts to 16-bit, with a few milliseconds of fade at each end of a
// one-shot sound so it never starts or stops with a click.
std::vector<int16_t> Finish(Buffer& b, double peak) {
    double m = 0;
    for (double v : b.s)
        m = std::max(m, std::fabs(v));
    // The loudest sample lands on `peak`, so the amplitudes inside a recipe only set the balance
    // between its voices. A silent buffer gets a factor of 0 instead of a division by zero.
    double k = m > 0 ? peak / m : 0;
    size_t n = b.s.size();
    // 44100 / 200 = 220 samples, about 5 ms, and never more than a quarter of the sound. A looping
    // buffer gets no fade, because it would be heard as a dip at each return to the start.
    size_t fade = b.wrap ? 0 : std::min<size_t>(n / 4, kRate / 200);
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        double g = k;
        // The fade-in takes a quarter of the fade-out's length, 55 samples or about 1.2 ms, so the
        // start of a hit stays sharp.
        if (fade > 0 && i < fade / 4) g *= static_cast<double>(i) / static_cast<double>(fade / 4);
        // Reaches exactly 0 at the last sample, where n - i - 1 is 0.
        if (fade > 0 && n - i <= fade) g *= static_cast<double>(n - i - 1) / static_cast<double>(fade);
        double v = b.s[i] * g * 32767.0;
        // Adding a half before floor rounds to the nearest integer. The limits below matter only
        // for a peak above 1: a peak of 0.9 tops out near 29490.
        v = std::floor(v + 0.5);
        if (v > 32767) v = 32767;
        if (v < -32768) v = -32768;
        out[i] = static_cast<int16_t>(v);
    }
    return out;
}

// Writes the low byte first, as WAV requires, whatever the byte order of the machine. The rate
// 44100 is 0xAC44, so Put32 stores the bytes 44 AC 00 00.
void Put16(std::string& o, uint32_t v) {
    o.push_back(static_cast<char>(v & 0xff));
    o.push_back(static_cast<char>((v >> 8) & 0xff));
}
void Put32(std::string& o, uint32_t v) {
    Put16(o, v & 0xffff);
    Put16(o, v >> 16);
}

// Builds a 44-byte header followed by the samples; the order and width of these writes are the
// file format. A sound of 2646 samples holds 5292 data bytes, and its RIFF size field says 5328.
std::string Wav(const std::vector<int16_t>& pcm) {
    std::string o;
    uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
    o += "RIFF";
    // This size counts what follows its own field, so the first 8 of the 44 header bytes are left
    // out.
    Put32(o, 36 + data);
    o += "WAVEfmt ";
    Put32(o, 16);
    Put16(o, 1); // PCM
    Put16(o, 1); // mono
    Put32(o, kRate);
    // Bytes per second, then bytes per sample frame and bits per sample: all three follow from
    // 16-bit mono and must change together with the sample format.
    Put32(o, kRate * 2);
    Put16(o, 2);
    Put16(o, 16);
    o += "data";
    Put32(o, data);
    for (int16_t s : pcm)
        Put16(o, static_cast<uint16_t>(s));
    return o;
}

// ---- the effects ----------------------------------------------------------------------------------

using Recipe = std::function<void(Buffer&, Rng&)>;

// One sound to render. The name is the file name, the table entry and the source of the random
// seed at once; it goes into the JSON unescaped, so it must hold no quotes or backslashes. `peak`
// scales the samples themselves, while `volume` is only written to the table.
struct SoundDef {
    const char* name;
    double seconds;
    double peak;
    double volume;    // base volume in the sound table
    bool randomPitch; // played through PlayRandomPitch
    Recipe make;
};

// Fields not passed keep Tone's defaults: a 5 ms attack, a 20 ms release, no vibrato and no
// filter.
Tone T(double start, double dur, double f0, double f1, Wave w, double amp, double tau) {
    Tone t;
    t.start = start;
    t.dur = dur;
    t.f0 = f0;
    t.f1 = f1;
    t.wave = w;
    t.amp = amp;
    t.tau = tau;
    return t;
}

Noise N(double start, double dur, double amp, double tau, double lp0, double lp1, double hp = 0) {
    Noise n;
    n.start = start;
    n.dur = dur;
    n.amp = amp;
    n.tau = tau;
    n.lp0 = lp0;
    n.lp1 = lp1;
    n.highpass = hp;
    return n;
}

// A bell: a few inharmonic partials that fade at different speeds.
void Bell(Buffer& b, double start, double f, double amp, double len) {
    // Partial i decays with len / (2 + i), so high partials die first: for a length of 0.3 s the
    // constants are 0.15, 0.1, 0.075 and 0.06 s. The top partial is 5.4 times `f`, so `f` must
    // stay below about 4083 Hz, or that partial passes half the sample rate and folds back as a
    // false tone.
    const double partial[] = {1.0, 2.0, 2.76, 5.4};
    const double gain[] = {1.0, 0.5, 0.35, 0.15};
    for (int i = 0; i < 4; ++i)
        Play(b, T(start, len, f * partial[i], f * partial[i], Wave::Sine, amp * gain[i], len / (2 + i)));
}

// A metal strike: clustered inharmonic partials plus a short noise edge.
void Clang(Buffer& b, Rng& r, double start, double f, double amp, double len) {
    // The partials get weaker as they rise: for an amplitude of 0.6 they start at 0.6, 0.375, 0.27
    // and 0.21. Each sags by 0.2 % over its length, and the 30 ms noise at the end gives the
    // moment of impact.
    const double partial[] = {1.0, 2.39, 3.68, 5.03};
    for (int i = 0; i < 4; ++i)
        Play(b, T(start, len, f * partial[i], f * partial[i] * 0.998, Wave::Sine, amp / (1 + i * 0.6),
                  len / (2.5 + i)));
    Play(b, N(start, 0.03, amp * 0.8, 0.01, 9000, 6000, 1500), r);
}

// Starts the notes `step` seconds apart and lets each sound for `len`, so they overlap when `len`
// is longer. In "Up" the fourth note starts at 0.18 s and ends at 0.40 s, exactly the length of
// that sound.
void Arp(Buffer& b, double start, const std::vector<int>& notes, double step, double len, Wave w,
         double amp) {
    for (size_t i = 0; i < notes.size(); ++i) {
        Tone t = T(start + step * static_cast<double>(i), len, NoteHz(notes[i]), NoteHz(notes[i]), w, amp,
                   len / 2.5);
        t.duty = 0.25;
        t.lowpass = 4000;
        Play(b, t);
    }
}

// The rows give name, seconds, peak, volume, random pitch and recipe, and their order is the order
// in the sound table. Since a seed depends on the name alone, moving a row leaves its WAV
// unchanged. Within a recipe, moving steps that draw random numbers does change the sound. Voices
// should end within the row's seconds, as the rest is cut.
std::vector<SoundDef> Effects() {
    return {
        {"Click", 0.06, 0.6, 0.6, true,
         [](Buffer& b, Rng& r) {
             Play(b, T(0, 0.05, 1500, 1100, Wave::Sine, 0.8, 0.012));
             Play(b, N(0, 0.01, 0.3, 0.003, 7000, 5000, 2000), r);
         }},
        {"StartDrag", 0.08, 0.5, 0.5, true,
         [](Buffer& b, Rng&) { Play(b, T(0, 0.07, 500, 900, Wave::Sine, 0.8, 0.02)); }},
        {"Buy", 0.42, 0.7, 0.7, true,
         [](Buffer& b, Rng&) {
             Tone a = T(0, 0.08, NoteHz(83), NoteHz(83), Wave::Square, 0.35, 0.05);
             a.lowpass = 5000;
             Play(b, a);
             // The higher note enters 10 ms before the first one ends, so no gap is heard, and the
             // bell doubles it at the same pitch.
             Tone c = T(0.07, 0.34, NoteHz(88), NoteHz(88), Wave::Square, 0.35, 0.12);
             c.lowpass = 5000;
             Play(b, c);
             Bell(b, 0.07, NoteHz(88), 0.25, 0.34);
         }},
        {"Sell", 0.45, 0.7, 0.7, true,
         [](Buffer& b, Rng& r) {
             // Four bells step down three semitones at a time: notes 91, 88, 85 and 82.
             for (int i = 0; i < 4; ++i)
                 Bell(b, 0.06 * i, NoteHz(91 - 3 * i), 0.3, 0.25);
             Noise j = N(0, 0.3, 0.12, 0.1, 9000, 7000, 3000);
             j.crackle = 0.004;
             Play(b, j, r);
         }},
        {"Up", 0.4, 0.7, 0.7, false,
         [](Buffer& b, Rng&) {
             Arp(b, 0, {72, 76, 79, 84}, 0.06, 0.22, Wave::Square, 0.3);
             Play(b, T(0, 0.38, 300, 900, Wave::Sine, 0.15, 0.2));
         }},
        {"PotUse", 0.55, 0.7, 0.7, false,
         [](Buffer& b, Rng& r) {
             for (int i = 0; i < 4; ++i) {
                 // Each blip starts higher than the last, with up to 60 Hz of chance added: the
                 // first begins between 260 and 320 Hz and glides up to 1.8 times that.
                 double f = 260 + 120 * i + 60 * r.Unit();
                 Play(b, T(0.11 * i, 0.1, f, f * 1.8, Wave::Sine, 0.6, 0.05));
             }
             Play(b, T(0.42, 0.12, 500, 950, Wave::Triangle, 0.3, 0.05));
         }},
        {"Explosion", 1.0, 0.9, 0.8, false,
         [](Buffer& b, Rng& r) {
             // A sine sinking from 110 to 38 Hz carries the weight, while the noise darkens from
             // 5000 to 300 Hz and fills the whole second.
             Play(b, T(0, 0.6, 110, 38, Wave::Sine, 0.9, 0.25));
             Noise n = N(0, 1.0, 1.0, 0.3, 5000, 300);
             n.crackle = 0.002;
             Play(b, n, r);
         }},
        {"Wear", 0.3, 0.7, 0.7, false,
         [](Buffer& b, Rng& r) {
             // Cloth-like noise first, metal after 0.12 s; "UnWear" plays the two in the opposite
             // order.
             Play(b, N(0, 0.14, 0.5, 0.06, 1500, 4500, 400), r);
             Clang(b, r, 0.12, 900, 0.35, 0.18);
         }},
        {"UnWear", 0.3, 0.7, 0.7, false,
         [](Buffer& b, Rng& r) {
             Clang(b, r, 0.0, 700, 0.3, 0.15);
             Play(b, N(0.08, 0.2, 0.5, 0.08, 4000, 1200, 300), r);
         }},
        {"Acid", 0.7, 0.7, 0.7, false,
         [](Buffer& b, Rng& r) {
             Noise n = N(0, 0.7, 0.6, 0.3, 7000, 4000, 2500);
             n.crackle = 0.01;
             Play(b, n, r);
             Play(b, T(0, 0.25, 900, 300, Wave::Sine, 0.25, 0.1));
         }},
        {"Apathy", 0.8, 0.7, 0.7, false,
         [](Buffer& b, Rng&) {
             Tone t = T(0, 0.8, NoteHz(69), NoteHz(62), Wave::Triangle, 0.5, 0.5);
             t.vibHz = 5;
             t.vibDepth = 0.02;
             t.attack = 0.08;
             Play(b, t);
             // Copied after vibrato and attack are set, so both voices waver together. The copy
             // starts and ends three semitones higher, and both fall by seven.
             Tone u = t;
             u.f0 = NoteHz(72);
             u.f1 = NoteHz(65);
             u.amp = 0.3;
             Play(b, u);
         }},
        {"ArrowFall", 0.9, 0.7, 0.7, false,
         [](Buffer& b, Rng& r) {
             for (int i = 0; i < 5; ++i) {
                 double s = 0.12 * i + 0.03 * r.Unit();
                 Play(b, T(s, 0.22, 2600 - 150 * i, 900, Wave::Sine, 0.25, 0.2));
                 // The thud starts at the moment its whistle ends, 0.22 s after the random start.
                 // The last one is over by 0.78 s, inside the 0.9 s of the sound.
                 Play(b, N(s + 0.22, 0.05, 0.5, 0.015, 2500, 800), r);
             }
         }},
        {"BR", 0.8, 0.8, 0.7, false,
         [](Buffer& b, Rng& r) {
             Tone t = T(0, 0.8, 95, 70, Wave::Saw, 0.5, 0.5);
             t.vibHz = 23;
             t.vibDepth = 0.08;
             t.lowpass = 700;
             t.attack = 0.05;
             Play(b, t);
             Play(b, N(0, 0.8, 0.4, 0.4, 900, 500), r);
         }},
        {"Craft", 0.85, 0.8, 0.75, false,
         [](Buffer& b, Rng& r) {
             // Two hammer blows; the second is slightly higher and ends at 0.83 s, just inside the
             // sound.
             Clang(b, r, 0.0, 620, 0.6, 0.4);
             Clang(b, r, 0.38, 660, 0.6, 0.45);
         }},
        {"EnemyDie", 0.45, 0.75, 0.7, false,
         [](Buffer& b, Rng& r) {
             Tone t = T(0, 0.35, 520, 90, Wave::Square, 0.4, 0.2);
             t.lowpass = 2500;
             Play(b, t);
             Play(b, N(0.05, 0.35, 0.4, 0.12, 3000, 400), r);
         }},
        {"EnemyDmg", 0.14, 0.8, 0.7, true,
         [](Buffer& b, Rng& r) {
             Play(b, T(0, 0.12, 180, 60, Wave::Sine, 0.8, 0.05));
             Play(b, N(0, 0.08, 0.6, 0.02, 4000, 1500), r);
         }},
        {"GetResult", 0.9, 0.75, 0.7, false,
         [](Buffer& b, Rng&) {
             // Three notes 0.1 s apart lead into the chord at 0.3 s, just where a fourth note
             // would be due.
             Arp(b, 0, {72, 76, 79}, 0.1, 0.3, Wave::Square, 0.25);
             for (int m : {72, 76, 79, 84}) {
                 Tone t = T(0.3, 0.6, NoteHz(m), NoteHz(m), Wave::Triangle, 0.25, 0.4);
                 t.attack = 0.02;
                 Play(b, t);
             }
         }},
        {"HealFall", 0.9, 0.7, 0.7, false,
         [](Buffer& b, Rng& r) {
             const int notes[] = {96, 93, 91, 88, 84, 81};
             for (int i = 0; i < 6; ++i)
                 Bell(b, 0.1 * i + 0.02 * r.Unit(), NoteHz(notes[i]), 0.22, 0.35);
         }},
        {"HealUse", 0.7, 0.7, 0.7, false,
         [](Buffer& b, Rng& r) {
             Tone t = T(0, 0.65, NoteHz(72), NoteHz(79), Wave::Sine, 0.45, 0.4);
             t.attack = 0.1;
             t.vibHz = 6;
             t.vibDepth = 0.01;
             Play(b, t);
             Noise n = N(0, 0.6, 0.12, 0.3, 10000, 10000, 5000);
             n.crackle = 0.003;
             Play(b, n, r);
         }},
        {"MagicUp", 0.75, 0.7, 0.7, false,
         [](Buffer& b, Rng&) {
             Play(b, T(0, 0.6, 400, 1600, Wave::Sine, 0.35, 0.4));
             Arp(b, 0.1, {79, 83, 86, 91}, 0.09, 0.3, Wave::Triangle, 0.3);
         }},
        {"NewLevel", 1.3, 0.8, 0.8, false,
         [](Buffer& b, Rng&) {
             Arp(b, 0, {67, 72, 76, 79}, 0.09, 0.25, Wave::Square, 0.25);
             for (int m : {72, 76, 79, 84}) {
                 // Four notes at 0.36 s follow the four steps of 0.09 s. Each is kept quiet
                 // because their amplitudes add up.
                 Tone t = T(0.36, 0.9, NoteHz(m), NoteHz(m), Wave::Square, 0.14, 0.6);
                 t.duty = 0.3;
                 t.lowpass = 3500;
                 t.vibHz = 5.5;
                 t.vibDepth = 0.004;
                 Play(b, t);
             }
             Bell(b, 0.36, NoteHz(96), 0.12, 0.8);
         }},
        {"PlayerDmg", 0.25, 0.8, 0.75, false,
         [](Buffer& b, Rng& r) {
             Play(b, T(0, 0.2, 140, 50, Wave::Sine, 0.9, 0.08));
             Play(b, N(0, 0.15, 0.7, 0.04, 2500, 700), r);
             Tone t = T(0, 0.12, 330, 200, Wave::Saw, 0.15, 0.05);
             t.lowpass = 1200;
             Play(b, t);
         }},
        {"Reborn", 1.4, 0.8, 0.8, false,
         [](Buffer& b, Rng& r) {
             for (int m : {69, 73, 76, 81}) {
                 // With no decay, attack and release alone shape the chord: it swells for 0.5 s,
                 // holds for 0.3 s and fades for 0.6 s.
                 Tone t = T(0, 1.4, NoteHz(m), NoteHz(m), Wave::Triangle, 0.22, 0);
                 t.attack = 0.5;
                 t.release = 0.6;
                 t.vibHz = 4.5;
                 t.vibDepth = 0.005;
                 Play(b, t);
             }
             Noise n = N(0, 1.4, 0.1, 0, 11000, 11000, 6000);
             n.attack = 0.6;
             n.release = 0.6;
             n.crackle = 0.002;
             Play(b, n, r);
         }},
        {"Roar", 1.0, 0.85, 0.8, false,
         [](Buffer& b, Rng& r) {
             Tone t = T(0, 1.0, 120, 80, Wave::Saw, 0.5, 0.6);
             t.attack = 0.12;
             // At 31 swings a second the vibrato is too fast to follow as a change of pitch and is
             // heard as roughness instead.
             t.vibHz = 31;
             t.vibDepth = 0.12;
             t.lowpass = 900;
             Play(b, t);
             Tone u = t;
             // About one and a half times the first voice's frequency at both ends of the glide.
             u.f0 = 181;
             u.f1 = 119;
             u.amp = 0.25;
             Play(b, u);
             Noise n = N(0, 1.0, 0.5, 0.5, 1400, 600);
             n.attack = 0.1;
             Play(b, n, r);
         }},
        {"ShieldBlock", 0.4, 0.8, 0.75, false,
         [](Buffer& b, Rng& r) {
             Clang(b, r, 0, 1250, 0.6, 0.35);
             Play(b, T(0, 0.08, 200, 120, Wave::Sine, 0.5, 0.03));
         }},
        {"Spore", 0.5, 0.65, 0.65, false,
         [](Buffer& b, Rng& r) {
             Noise n = N(0, 0.45, 0.6, 0.15, 900, 2500, 150);
             n.attack = 0.05;
             Play(b, n, r);
             for (int i = 0; i < 4; ++i)
                 Play(b, T(0.05 + 0.09 * i, 0.05, 700 + 90 * i, 400, Wave::Sine, 0.3, 0.02));
         }},
        {"StarFall", 1.1, 0.7, 0.7, false,
         [](Buffer& b, Rng& r) {
             for (int i = 0; i < 8; ++i) {
                 // Drawn in its own statement to fix the order of the two draws: as arguments of
                 // one call their order would be unspecified, and the output could differ between
                 // builds. The last star starts before 0.80 s and so ends within the 1.1 s.
                 double s = 0.11 * i + 0.03 * r.Unit();
                 Bell(b, s, NoteHz(100 - 2 * i - static_cast<int>(r.Next() % 3)), 0.18, 0.3);
             }
             Play(b, T(0, 1.0, 1800, 300, Wave::Sine, 0.1, 0.6));
         }},
        {"Ult", 1.4, 0.9, 0.85, false,
         [](Buffer& b, Rng& r) {
             // The rise and its noise last 0.6 s without decay, and the low boom and its crackling
             // noise start just as they end.
             Tone rise = T(0, 0.6, 150, 900, Wave::Saw, 0.3, 0);
             rise.attack = 0.3;
             rise.lowpass = 2000;
             Play(b, rise);
             Play(b, N(0, 0.6, 0.2, 0, 800, 6000, 200), r);
             Play(b, T(0.6, 0.8, 90, 35, Wave::Sine, 0.9, 0.3));
             Noise boom = N(0.6, 0.8, 0.9, 0.25, 6000, 400);
             boom.crackle = 0.002;
             Play(b, boom, r);
         }},
        {"WhiteUlt", 1.4, 0.85, 0.8, false,
         [](Buffer& b, Rng& r) {
             for (int m : {76, 81, 85, 88, 93}) {
                 Tone t = T(0, 1.4, NoteHz(m), NoteHz(m), Wave::Sine, 0.2, 0.7);
                 t.attack = 0.05;
                 t.vibHz = 6;
                 t.vibDepth = 0.004;
                 Play(b, t);
             }
             // The bells run through notes 93, 97 and 101 twice.
             for (int i = 0; i < 6; ++i)
                 Bell(b, 0.15 + 0.12 * i, NoteHz(93 + (i % 3) * 4), 0.12, 0.4);
             Play(b, N(0, 0.5, 0.25, 0.2, 9000, 9000, 3000), r);
         }},
        {"Wounds", 0.3, 0.8, 0.75, false,
         [](Buffer& b, Rng& r) {
             // Two slashes that overlap by 40 ms: the cutoff sweeps up in the first and down in
             // the second.
             Play(b, N(0, 0.16, 0.8, 0.06, 2000, 7000, 800), r);
             Play(b, N(0.12, 0.15, 0.5, 0.05, 3000, 1200, 300), r);
         }},
        {"Swing", 0.22, 0.6, 0.55, true,
         [](Buffer& b, Rng& r) {
             Noise n = N(0, 0.2, 0.8, 0, 600, 3500, 300);
             // Attack and release fill 0.18 of the 0.2 s, so the noise swells and fades with
             // hardly any level part.
             n.attack = 0.08;
             n.release = 0.1;
             Play(b, n, r);
         }},
    };
}

// ---- the theme ------------------------------------------------------------------------------------
// 16 bars of 4/4 at 120 beats a minute: 32 seconds that loop without a seam. Every voice is written
// into a wrapping buffer, so a note that rings past the end continues at the start.

struct Chord {
    // Both members hold MIDI note numbers, and the triad must have three notes, since the arpeggio
    // indexes it up to 2.
    int root;           // bass note
    std::vector<int> t; // triad for pad and arpeggio
};

void Theme(Buffer& b, Rng& r) {
    // Half a second per beat makes a bar 2 s and the 16 bars 32 s. The theme's length in main must
    // match this, or the wrapped tails would land in the wrong place.
    const double beat = 0.5;
    const Chord Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, C{48, {55, 60, 64}}, G{43, {55, 59, 62}},
        E{40, {56, 59, 64}}, Em{40, {55, 59, 64}}, Dm{38, {57, 62, 65}};
    const std::vector<Chord> bars = {Am, F, C, G, Am, F, C, E, F, G, Em, Am, Dm, G, C, E};

    for (size_t bar = 0; bar < bars.size(); ++bar) {
        const Chord& ch = bars[bar];
        double t0 = static_cast<double>(bar) * 4 * beat;
        // The first four bars are an introduction; at 8 s the snare joins, and hats and arpeggio
        // get louder, together with the melody.
        bool full = bar >= 4;
        // Pad: soft triangle triad, slightly detuned pair per note.
        for (int m : ch.t) {
            for (double det : {0.998, 1.002}) {
                // Lasts 0.3 s longer than the bar, so its fade overlaps the next chord's slow
                // attack; the last bar's tail wraps into the first. The pair around 220 Hz sounds
                // at 219.56 and 220.44 Hz, which beats slowly.
                Tone p = T(t0, 4 * beat + 0.3, NoteHz(m) * det, NoteHz(m) * det, Wave::Triangle, 0.045, 0);
                p.attack = 0.35;
                p.release = 0.5;
                p.lowpass = 1800;
                Play(b, p);
            }
        }
        // Bass: root on the beat, fifth on the off-beat of beats 2 and 4.
        for (int i = 0; i < 8; ++i) {
            // `i` counts half beats, so 3 and 7 are the second halves of beats 2 and 4. Seven
            // semitones above the root make the fifth.
            int note = (i == 3 || i == 7) ? ch.root + 7 : ch.root;
            Tone bs = T(t0 + i * beat / 2, beat / 2 * 0.9, NoteHz(note), NoteHz(note), Wave::Triangle,
                        i % 2 == 0 ? 0.22 : 0.15, 0.25);
            bs.lowpass = 900;
            Play(b, bs);
        }
        // Arpeggio: chord tones an octave up, eighth notes, quieter in the opening bars.
        const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int i = 0; i < 8; ++i) {
            // Twelve semitones up: note 57 becomes 69, or 440 Hz.
            int m = ch.t[static_cast<size_t>(pattern[i])] + 12;
            Tone a = T(t0 + i * beat / 2, beat / 2, NoteHz(m), NoteHz(m), Wave::Square, full ? 0.045 : 0.035,
                       0.09);
            a.duty = 0.25;
            a.lowpass = 2600;
            Play(b, a);
        }
        // Drums: kick on 1 and 3, hats on the off-beats, a light snare on 2 and 4 once the tune starts.
        for (int i = 0; i < 4; ++i) {
            double s = t0 + i * beat;
            if (i % 2 == 0) Play(b, T(s, 0.16, 130, 45, Wave::Sine, 0.35, 0.06));
            if (full && i % 2 == 1) {
                Play(b, N(s, 0.12, 0.12, 0.04, 5000, 3000, 600), r);
                Play(b, T(s, 0.08, 200, 160, Wave::Sine, 0.1, 0.03));
            }
            // Half a beat is 0.25 s. The drums share one generator, so adding or removing a noise
            // hit changes the random samples of the hits after it.
            Play(b, N(s + beat / 2, 0.03, full ? 0.06 : 0.04, 0.01, 10000, 10000, 6000), r);
        }
    }

    // Melody from bar 5: (MIDI note, beats); note 0 is a rest.
    const std::vector<std::pair<int, double>> tune = {
        {76, 1},   {72, .5}, {74, .5},  {76, 1},  {81, 1}, // Am
        {81, 1.5}, {79, .5}, {77, 1},   {72, 1},           // F
        {76, 1},   {79, 1},  {76, .5},  {74, .5}, {72, 1}, // C
        {71, 1.5}, {74, .5}, {76, 2},                      // E
        {77, 1},   {76, .5}, {74, .5},  {72, 1},  {69, 1}, // F
        {71, 1},   {74, 1},  {79, 1.5}, {77, .5},          // G
        {76, 1.5}, {74, .5}, {71, 1},   {67, 1},           // Em
        {69, 1},   {72, 1},  {76, 2},                      // Am
        {77, 1},   {76, .5}, {74, .5},  {69, 2},           // Dm
        {74, 1},   {71, .5}, {72, .5},  {74, 1},  {79, 1}, // G
        {76, 1.5}, {74, .5}, {72, 1},   {76, 1},           // C
        {71, 1},   {68, 1},  {71, 1},   {76, 1},           // E
    };
    // Skips the four opening bars, 8 s. The tune's twelve bars hold 48 beats or 24 s, so it ends
    // exactly at 32 s; an edit must keep four beats to a bar to stay with the chords.
    double t = 4 * 4 * beat;
    for (const auto& [note, beats] : tune) {
        double len = beats * beat;
        if (note > 0) {
            // Stopping at 95 % of the length leaves a small gap, so that two equal notes in a row
            // are heard as two.
            Tone m = T(t, len * 0.95, NoteHz(note), NoteHz(note), Wave::Square, 0.07, 0.9);
            m.duty = 0.5;
            m.lowpass = 2200;
            m.attack = 0.01;
            m.release = 0.06;
            m.vibHz = 5.5;
            m.vibDepth = 0.003;
            Play(b, m);
            Tone s = m; // a sine an octave down thickens the lead
            s.wave = Wave::Sine;
            s.f0 = s.f1 = NoteHz(note - 12);
            s.amp = 0.05;
            Play(b, s);
        }
        // Advances for a rest as well, which is what keeps it silent for its full length.
        t += len;
    }

    // A quiet echo (three taps of a dotted-eighth delay), wrapped like everything else.
    std::vector<double> dry = b.s;
    long n = static_cast<long>(dry.size());
    // 0.75 * 0.5 * 44100 = 16537.5, cut to 16537 samples, about 375 ms.
    long d = static_cast<long>(0.75 * beat * kRate);
    double g = 0.25;
    // The taps come at gains 0.25, 0.125 and 0.0625. They read the copy taken before the loop,
    // because reading `b.s` would echo the echoes. The double remainder makes a negative index
    // wrap, so the end of the tune echoes into the beginning.
    for (int tap = 1; tap <= 3; ++tap, g *= 0.5)
        for (long i = 0; i < n; ++i)
            b.s[static_cast<size_t>(i)] += g * dry[static_cast<size_t>(((i - tap * d) % n + n) % n)];
}

// Writes `bytes` to `p`; false, with a line on stderr, when the file cannot be written.
bool WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes what is still buffered, so a full disk shows up in the test below.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "gen_sounds: cannot write %s\n", p.string().c_str());
    return false;
}

// Renders `s` from its own seed (the fixed length of a looping sound wraps) and writes NAME.wav into
// `dir`; false when the file cannot be written.
bool WriteSound(const std::filesystem::path& dir, const SoundDef& s, bool loop) {
    // A fresh buffer and generator for each sound keep it independent of the others: changing one
    // recipe leaves the remaining files the same.
    Buffer b(s.seconds, loop);
    Rng r(Fnv(s.name));
    s.make(b, r);
    std::filesystem::path p = dir / (std::string(s.name) + ".wav");
    return WriteFile(p, Wav(Finish(b, s.peak)));
}

// Two decimals are all the table keeps: 0.6 becomes "0.60", and a finer volume would be rounded.
std::string Fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

} // namespace

// Renders the theme, then the effects, and writes sounds.json last, so a run that fails on a WAV
// stops with exit code 1 before touching the table. A wrong command line gives 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sounds OUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error code is not tested here: if the directory could not be made, the first write into
    // it fails and ends the run.
    std::filesystem::create_directories(dir, ec);

    std::string table = "{\n \"sounds\": [\n";
    // Appends one table row. `last` leaves out the comma, since JSON allows none after the final
    // element.
    auto row = [&](const std::string& name, double volume, bool loop, bool randomPitch, bool last) {
        table += "  {\"name\": \"" + name + "\", \"file\": \"" + name +
                 ".wav\", \"volume\": " + Fixed(volume) +
                 ", \"pitch\": 1.00, \"loop\": " + (loop ? "true" : "false") +
                 ", \"randomPitch\": " + (randomPitch ? "true" : "false") + "}" + (last ? "\n" : ",\n");
    };

    const SoundDef theme{"Theme", 32.0, 0.8, 0.6, false, Theme};
    if (!WriteSound(dir, theme, true)) return 1;
    // Never the last row, as the effects follow it.
    row(theme.name, theme.volume, true, theme.randomPitch, false);
    auto effects = Effects();
    for (size_t i = 0; i < effects.size(); ++i) {
        const SoundDef& s = effects[i];
        if (!WriteSound(dir, s, false)) return 1;
        row(s.name, s.volume, false, s.randomPitch, i + 1 == effects.size());
    }
    table += " ]\n}\n";
    if (!WriteFile(dir / "sounds.json", table)) return 1;
    // The extra one counts the theme.
    std::printf("gen_sounds: wrote %zu sounds to %s\n", effects.size() + 1, dir.string().c_str());
    return 0;
}
