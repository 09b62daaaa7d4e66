/*
 * Plays named clips through SDL_mixer, with channel 0 for music and the others for effects. Play
 * finds or loads the clip, picks a chunk for the pitch, takes a channel and gives out a voice id.
 * voices_ holds what is known of each id and channelVoice_ which id has each channel; a voice is
 * live only while both agree, and Live checks that for the other methods. Update has to run every
 * frame: it advances the playing times and drops voices that have ended.
 */
#include "platform/sdl/SdlAudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>

namespace eng {

namespace {

// ALSA prints its own lines on stderr when it finds no card (eight of them for the default device),
// before SDL reports the failure that we turn into one line. While the device opens, those lines go
// nowhere; afterwards ALSA's own handler is back, for what it has to say while playing.
// SDL loads ALSA at run time, so the game does too (it links nothing of it).
class QuietAlsa {
  public:
    QuietAlsa() {
#ifdef __EMSCRIPTEN__
        return; // the browser's sound has no ALSA
#endif
        // RTLD_NOLOAD finds the library only if it is loaded already; the second call loads it.
        // Without it both pointers stay null and the destructor does nothing.
        lib_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (!lib_) lib_ = dlopen("libasound.so.2", RTLD_NOW);
        if (lib_) set_ = reinterpret_cast<SetHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
        if (set_) set_(&Silent);
    }
    ~QuietAlsa() {
        // Null brings back ALSA's default handler.
        if (set_) set_(nullptr);
        // Not unloaded: SDL holds the library and ALSA keeps the handler's address.
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

  private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void Silent(const char*, int, const char*, int, const char*, ...) {}

    void* lib_ = nullptr;
    SetHandler set_ = nullptr;
};

} // namespace

std::string SdlAudioDevice::DefaultSoundDir() {
    return std::string(TAPFORGE_ASSET_DIR) + "/sounds";
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string soundDir, int effectChannels) {
    // Lives until the function returns, so it covers both opening calls below.
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "no sound device, playing silently: %s\n", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "no sound device, playing silently: %s\n", Mix_GetError());
        // Undoes the SDL_InitSubSystem above, which counts its users.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Clip lengths and resampling go by what the mixer reports, which can differ from what was
    // asked for.
    Mix_QuerySpec(&freq, &format, &channels);
    // At least one effect channel besides the music: 0 or less still gives two in all.
    const int mixChannels = 1 + std::max(effectChannels, 1);
    Mix_AllocateChannels(mixChannels);
    Mix_ReserveChannels(1); // channel 0 only plays music
    return std::unique_ptr<SdlAudioDevice>(
        new SdlAudioDevice(std::move(soundDir), freq, format, channels, mixChannels));
}

SdlAudioDevice::SdlAudioDevice(std::string soundDir, int freq, unsigned short format, int channels,
                               int mixChannels)
    : dir_(std::move(soundDir)), freq_(freq), format_(format), outChannels_(channels),
      mixChannels_(mixChannels), channelVoice_(static_cast<std::size_t>(mixChannels), 0) {}

SdlAudioDevice::~SdlAudioDevice() {
    // The order matters: channels stop before their chunks are freed, and the chunks go while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) {
        for (auto& [p, chunk] : clip.pitched)
            Mix_FreeChunk(chunk);
        Mix_FreeChunk(clip.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Remembers failures as well as clips, so a missing sound costs the file lookups once and not at
// every Play.
SdlAudioDevice::Clip* SdlAudioDevice::FindClip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    if (missing_.contains(name)) return nullptr;
    // Clip names come from data: only plain names, never a path.
    bool plain = !name.empty() && name.size() <= 64;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) plain = false;
    Mix_Chunk* chunk = nullptr;
    if (plain) {
        // The first file that loads wins: with both an .ogg and a .wav of one name, the .ogg
        // plays.
        for (const char* ext : {".ogg", ".wav", ".mp3", ".flac"}) {
            chunk = Mix_LoadWAV((dir_ + "/" + name + ext).c_str());
            if (chunk) break;
        }
    }
    if (!chunk) {
        missing_.insert(name);
        return nullptr;
    }
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format_) / 8 * outChannels_;
    Clip clip;
    clip.chunk = chunk;
    // The chunk is already in the output format. For 16-bit stereo at 48000 Hz a frame has 4
    // bytes, so 192000 bytes last 1 second.
    clip.seconds = static_cast<float>(static_cast<double>(chunk->alen) / bytesPerFrame / freq_);
    return &clips_.emplace(name, std::move(clip)).first->second;
}

bool SdlAudioDevice::LoadClip(const std::string& name) {
    return FindClip(name) != nullptr;
}

// Does not load anything: the length is 0 until LoadClip or Play has brought the clip in.
float SdlAudioDevice::ClipLength(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second.seconds;
}

// Returns a new chunk that the caller owns, or nullptr when it cannot make one. At rate 2 it has
// half the frames, so it sounds higher and ends sooner.
Mix_Chunk* SdlAudioDevice::Resample(const Mix_Chunk* src, double rate) const {
    // Linear interpolation over 16-bit frames; other sample formats keep their pitch.
    if (format_ != AUDIO_S16SYS || outChannels_ <= 0) return nullptr;
    const auto* in = reinterpret_cast<const Sint16*>(src->abuf);
    const std::size_t frames = src->alen / (2 * static_cast<std::size_t>(outChannels_));
    // Interpolation needs a pair of frames, and frames - 2 below would wrap around with fewer.
    if (frames < 2) return nullptr;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / rate);
    if (outFrames == 0) return nullptr;
    const std::size_t bytes = outFrames * 2 * static_cast<std::size_t>(outChannels_);
    auto* buf = static_cast<Uint8*>(SDL_malloc(bytes));
    if (!buf) return nullptr;
    auto* out = reinterpret_cast<Sint16*>(buf);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * rate;
        // Keeps i + 1 inside the source. With 4 frames at rate 0.5, output frame 7 has pos 3.5, i
        // is held at 2 and t at 1, which repeats the last frame.
        const std::size_t i = std::min(static_cast<std::size_t>(pos), frames - 2);
        const double t = std::min(pos - static_cast<double>(i), 1.0);
        for (int c = 0; c < outChannels_; ++c) {
            const double a = in[i * outChannels_ + c], b = in[(i + 1) * outChannels_ + c];
            out[f * outChannels_ + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
        }
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buf, static_cast<Uint32>(bytes));
    if (!chunk) {
        SDL_free(buf);
        return nullptr;
    }
    chunk->allocated = 1; // Mix_FreeChunk frees buf too
    return chunk;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(Clip& clip, float pitch) {
    // Pitch goes in steps of 0.05, which bounds the number of copies: 1.02 gives key 20, the clip
    // itself, and 1.5 gives key 30. The clamp keeps keys within 5 to 80.
    const int key = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 20.0f));
    if (key == 20) return clip.chunk;
    if (auto it = clip.pitched.find(key); it != clip.pitched.end()) return it->second;
    Mix_Chunk* copy = Resample(clip.chunk, key / 20.0);
    // Without a copy the clip sounds at its own pitch; Play notices this by comparing the chunks.
    if (!copy) return clip.chunk;
    // The clip keeps the copy for later plays, and the destructor frees it.
    clip.pitched[key] = copy;
    return copy;
}

void SdlAudioDevice::ApplyVolume(const Voice& v) const {
    if (v.channel < 0) return;
    const float master = v.channel == kMusicChannel ? musicVolume_ : effectsVolume_;
    // The voice's own volume is clamped here, while params keeps what the caller set. Volume 0.5
    // with a master of 0.8 gives 0.4 * 128, rounded to 51.
    const float vol = std::clamp(v.params.volume, 0.0f, 1.0f) * master;
    Mix_Volume(v.channel, static_cast<int>(std::lround(vol * MIX_MAX_VOLUME)));
}

// Returns 0 when the clip cannot be loaded or the channel does not start. Music goes to its one
// channel and replaces what plays there.
VoiceId SdlAudioDevice::Play(const std::string& clipName, const VoiceParams& params) {
    Clip* clip = FindClip(clipName);
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(*clip, params.pitch);
    const bool music = musicClips_.contains(clipName);
    int channel = music ? kMusicChannel : -1;
    if (!music) {
        // A free effect channel, else the one playing the oldest voice.
        VoiceId oldest = 0;
        for (int ch = 1; ch < mixChannels_; ++ch) {
            const VoiceId v = channelVoice_[static_cast<std::size_t>(ch)];
            if (!Mix_Playing(ch)) {
                channel = ch;
                break;
            }
            // Ids count upwards, so the smallest is the oldest voice; the first busy channel is
            // taken as the starting point.
            if (channel < 0 || v < oldest) {
                oldest = v;
                channel = ch;
            }
        }
    }
    Mix_HaltChannel(channel);
    Voice v;
    v.clip = clipName;
    v.params = params;
    v.channel = channel;
    // The rate that is really heard: the rounded step, or 1 when ChunkFor fell back to the clip.
    v.rate = chunk == clip->chunk
                 ? 1.0f
                 : static_cast<float>(std::lround(std::clamp(params.pitch, 0.25f, 4.0f) * 20.0f)) / 20.0f;
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format_) / 8 * outChannels_;
    // Seconds of the chunk as played: a 2 s clip at rate 2 has length 1.
    v.length = static_cast<float>(static_cast<double>(chunk->alen) / bytesPerFrame / freq_);
    // Set before the start, so no moment sounds at the volume of the channel's previous voice.
    ApplyVolume(v);
    if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) return 0;
    const VoiceId id = next_++;
    // 0 means no voice, so the counter skips it when it wraps.
    if (next_ == 0) next_ = 1;
    // The voice that had the channel is forgotten, so its id no longer finds anything.
    if (VoiceId old = channelVoice_[static_cast<std::size_t>(channel)]) voices_.erase(old);
    channelVoice_[static_cast<std::size_t>(channel)] = id;
    voices_.emplace(id, std::move(v));
    return id;
}

// A voice counts only while its channel still carries its id. Whether it still sounds is a
// separate question, which IsPlaying puts to the mixer.
const SdlAudioDevice::Voice* SdlAudioDevice::Live(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    const int ch = it->second.channel;
    if (ch < 0 || channelVoice_[static_cast<std::size_t>(ch)] != id) return nullptr;
    return &it->second;
}

void SdlAudioDevice::Stop(VoiceId voice) {
    // An id that is not live must not halt the channel, which may carry another voice by now.
    if (const Voice* v = Live(voice)) {
        Mix_HaltChannel(v->channel);
        channelVoice_[static_cast<std::size_t>(v->channel)] = 0;
    }
    voices_.erase(voice);
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.params.volume = volume;
    if (Live(voice)) ApplyVolume(it->second);
}

void SdlAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params.pitch = pitch;
}

void SdlAudioDevice::SetLoop(VoiceId voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    // The running channel cannot be told to stop looping, so it is set to expire at the end of the
    // current pass. With length 2 and 5 s elapsed, 1 s is left, so 1000 ms. The minimum of 1 keeps
    // a tiny rest from becoming 0, which would set no expiry.
    if (v.params.loop && !loop && Live(voice) && v.length > 0) {
        const double left = v.length - std::fmod(v.elapsed, static_cast<double>(v.length));
        Mix_ExpireChannel(v.channel, std::max(1, static_cast<int>(left * 1000.0)));
    }
    v.params.loop = loop;
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Live(voice);
    return v && Mix_Playing(v->channel) != 0;
}

float SdlAudioDevice::Position(VoiceId voice) const {
    const Voice* v = Live(voice);
    if (!v || v->length <= 0) return 0.0f;
    // elapsed is real time, and the rate turns it into seconds of the clip: 1 s at rate 1.5 is 1.5
    // s into it. A loop wraps at the clip's length, other voices stop at its end.
    const double played = v->elapsed * v->rate;
    const double clipLen = static_cast<double>(v->length) * v->rate;
    if (v->params.loop) return static_cast<float>(std::fmod(played, clipLen));
    return static_cast<float>(std::min(played, clipLen));
}

void SdlAudioDevice::Update(double realDt) {
    for (int ch = 0; ch < mixChannels_; ++ch) {
        // A reference, so setting it to 0 below frees the slot in channelVoice_ itself.
        VoiceId& id = channelVoice_[static_cast<std::size_t>(ch)];
        if (!id) continue;
        if (!Mix_Playing(ch)) {
            voices_.erase(id);
            id = 0;
            continue;
        }
        voices_[id].elapsed += realDt;
    }
}

void SdlAudioDevice::SetMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    // An empty slot holds 0, for which Live finds no voice.
    if (const Voice* voice = Live(channelVoice_[kMusicChannel])) ApplyVolume(*voice);
}

void SdlAudioDevice::SetEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    for (int ch = 1; ch < mixChannels_; ++ch)
        if (const Voice* voice = Live(channelVoice_[static_cast<std::size_t>(ch)])) ApplyVolume(*voice);
}

// Gives -1 once the voice has lost its channel.
int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    const Voice* v = Live(voice);
    return v ? v->channel : -1;
}

} // namespace eng
