/*
 * Plays a file through FFmpeg in two independent passes. For pictures, Clip holds one Track that
 * it reads forward only, one decoded frame ahead, so that show can tell when the next frame is
 * due; Painter converts just the frame that is to be seen. For sound, a second Track over the same
 * file is decoded from start to end and resampled to interleaved 16-bit stereo.
 */
#include "platform/device/clip.h"

#include "platform/device/ffmpeg.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

namespace bw {
namespace {

template <class T>
using Owned = std::unique_ptr<T, Ffmpeg::Free>;

void require(bool condition, const char* otherwise = "it is broken") {
    if (!condition) throw std::runtime_error(otherwise);
}

/// The pictures of a file or its sound, frame by frame.
class Track {
public:
    Track(const std::filesystem::path& file, AVMediaType type) {
        open(file);
        // Checks each stream, not just the wanted one: a file whose sound is cut off is refused
        // for its pictures too.
        for (AVStream* stream : std::span(format_->streams, format_->nb_streams)) {
            require(isWhole(*stream), "it is cut off");
            if (!stream_ && stream->codecpar->codec_type == type) stream_ = stream;
        }
    }

    bool exists() const { return stream_ != nullptr; }
    Millis length() const { return toTime(stream_->duration); }
    Millis timeOf(const AVFrame& frame) const { return toTime(frame.best_effort_timestamp); }

    /// Nothing after the last.
    Owned<AVFrame> nextFrame() {
        if (!decoder_) openDecoder();
        Owned<AVFrame> frame(av_.av_frame_alloc());
        int result = 0;
        // EAGAIN means that the decoder needs more packets before it can give a frame; one frame
        // may take several.
        while ((result = av_.avcodec_receive_frame(decoder_.get(), frame.get())) == AVERROR(EAGAIN))
            feedDecoder();
        if (result == AVERROR_EOF) return nullptr;
        require(result >= 0);
        return frame;
    }

private:
    /// As MP4 and from the disk alone: other formats can name further files and addresses.
    void open(const std::filesystem::path& file) {
        AVDictionary* options = nullptr;
        av_.av_dict_set(&options, "protocol_whitelist", "file", 0);
        AVFormatContext* format = nullptr;
        // The prefix keeps a colon in the path from being read as a protocol name.
        av_.avformat_open_input(&format, ("file:" + file.string()).c_str(), av_.av_find_input_format("mp4"),
                                &options);
        av_.av_dict_free(&options);
        format_.reset(format);
        require(format != nullptr);
    }

    bool isWhole(AVStream& stream) const {
        // The index lists where frames lie in the file. If the last entry has position 9000 and
        // size 500, the file must hold 9500 bytes. A stream without entries asks for entry -1,
        // gets null and counts as cut off.
        const int frames = av_.avformat_index_get_entries_count(&stream);
        const AVIndexEntry* last = av_.avformat_index_get_entry(&stream, frames - 1);
        return last && last->pos + last->size <= av_.avio_size(format_->pb);
    }

    void openDecoder() {
        const AVCodec* codec = av_.avcodec_find_decoder(stream_->codecpar->codec_id);
        require(codec != nullptr, "its format is unknown");
        decoder_.reset(av_.avcodec_alloc_context3(codec));
        decoder_->pkt_timebase = stream_->time_base;
        require(av_.avcodec_parameters_to_context(decoder_.get(), stream_->codecpar) >= 0 &&
                av_.avcodec_open2(decoder_.get(), codec, nullptr) >= 0);
    }

    void feedDecoder() {
        const Owned<AVPacket> packet(av_.av_packet_alloc());
        const int result = av_.av_read_frame(format_.get(), packet.get());
        // A null packet tells the decoder that no more will come: it gives out the frames it still
        // holds and then reports the end.
        if (result == AVERROR_EOF) return require(av_.avcodec_send_packet(decoder_.get(), nullptr) >= 0);
        require(result >= 0);
        if (packet->stream_index == stream_->index)
            require(av_.avcodec_send_packet(decoder_.get(), packet.get()) >= 0);
    }

    // With a time base of 1/90000, 45000 ticks are 500 ms.
    Millis toTime(std::int64_t ticks) const {
        return Millis(static_cast<double>(ticks) * av_q2d(stream_->time_base) * 1000);
    }

    const Ffmpeg& av_ = Ffmpeg::get();
    Owned<AVFormatContext> format_;
    Owned<AVCodecContext> decoder_;
    AVStream* stream_ = nullptr;
};

/// Turns decoded frames into bitmaps of the same size.
class Painter {
public:
    void paint(const AVFrame& frame, Bitmap& bitmap) {
        prepare(frame);
        // Into a frame of the library's own first, since it writes beyond the ends of rows.
        const Owned<AVFrame> rgba(av_.av_frame_alloc());
        require(av_.sws_scale_frame(scaler_.get(), rgba.get(), &frame) >= 0);

        bitmap.width = frame.width;
        bitmap.height = frame.height;
        bitmap.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
        for (std::ptrdiff_t y = 0; y < frame.height; ++y) {
            // Copied row by row, since linesize counts bytes and may be more than four per pixel
            // of the width.
            const auto* row = reinterpret_cast<const Pixel*>(rgba->data[0] + y * rgba->linesize[0]);
            std::copy_n(row, frame.width, bitmap.pixels.begin() + y * frame.width);
        }
    }

private:
    void prepare(const AVFrame& frame) {
        // The call either returns the old scaler or frees it and makes a new one, so the owning
        // pointer must let go first, or the old one could be freed twice.
        scaler_.reset(av_.sws_getCachedContext(
            scaler_.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
            frame.width, frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        require(scaler_ != nullptr);
        constexpr int kUnchanged = 1 << 16;  // contrast and saturation, in fixed point
        const int* matrix = av_.sws_getCoefficients(frame.colorspace);
        const bool fullRange = frame.color_range == AVCOL_RANGE_JPEG;
        av_.sws_setColorspaceDetails(scaler_.get(), matrix, fullRange, matrix, true, 0, kUnchanged,
                                     kUnchanged);
    }

    const Ffmpeg& av_ = Ffmpeg::get();
    Owned<SwsContext> scaler_;
};

}  // namespace

// file stands before pictures because members are initialised in this order and pictures opens it.
struct Clip::State {
    std::filesystem::path file;
    Track pictures{file, AVMEDIA_TYPE_VIDEO};
    Painter painter;
    bool begun = false;
    Owned<AVFrame> upcoming;
};

void Clip::preload() {
    Ffmpeg::get();
}

Clip::Clip(const std::filesystem::path& file) : state_(new State{file}) {
    // exists comes first, since length reads through the stream pointer, which is null without
    // pictures.
    require(state_->pictures.exists() && length() > 0ms, "it has no pictures");
}

Clip::~Clip() = default;

Millis Clip::length() const {
    return state_->pictures.length();
}

void Clip::show(Millis time, Texture& texture) {
    auto& [file, pictures, painter, begun, upcoming] = *state_;
    Owned<AVFrame> due;
    // The first call shows the first frame whatever the time, even if that frame is due only
    // later.
    if (!std::exchange(begun, true)) {
        due = pictures.nextFrame();
        require(due != nullptr);
        upcoming = pictures.nextFrame();
    }
    // Take frames at 0, 40, 80 and 120 ms, with 0 already shown. A call for 100 ms passes 40,
    // makes 80 due and keeps 120 as upcoming; 40 is decoded but never painted.
    while (upcoming && reached(time, pictures.timeOf(*upcoming))) {
        due = std::exchange(upcoming, pictures.nextFrame());
    }
    if (!due) return;
    painter.paint(*due, texture.bitmap);
    ++texture.revision;
}

std::vector<std::int16_t> Clip::sound(int sampleRate) const {
    Track track(state_->file, AVMEDIA_TYPE_AUDIO);
    if (!track.exists()) return {};

    const Ffmpeg& av = Ffmpeg::get();
    const Owned<SwrContext> resampler(av.swr_alloc());
    std::vector<std::int16_t> samples;
    while (const auto frame = track.nextFrame()) {
        const Owned<AVFrame> stereo(av.av_frame_alloc());
        // These fields tell swr_convert_frame what to produce; it sets up the resampler from the
        // frames it is given and allocates the output.
        stereo->format = AV_SAMPLE_FMT_S16;
        stereo->sample_rate = sampleRate;
        stereo->ch_layout = {AV_CHANNEL_ORDER_NATIVE, 2, {AV_CH_LAYOUT_STEREO}};
        require(av.swr_convert_frame(resampler.get(), stereo.get(), frame.get()) >= 0);
        const auto* first = reinterpret_cast<const std::int16_t*>(stereo->data[0]);
        // nb_samples counts per channel: 1024 of them are 2048 values.
        samples.insert(samples.end(), first, first + 2 * stereo->nb_samples);
    }
    return samples;
}

}  // namespace bw
