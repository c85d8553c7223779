/// FFmpeg's libraries, loaded when the first video is. Linked in, they and the hundred libraries behind
/// them would cost every start some 35 ms and 25 MB.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace bw {

/// The functions that we use, under their own names and with the types that their headers give them.
class Ffmpeg {
    // First, since the members below are looked up in them.
    void* avutil_ = open("avutil", LIBAVUTIL_VERSION_MAJOR);
    void* avcodec_ = open("avcodec", LIBAVCODEC_VERSION_MAJOR);
    void* avformat_ = open("avformat", LIBAVFORMAT_VERSION_MAJOR);
    void* swresample_ = open("swresample", LIBSWRESAMPLE_VERSION_MAJOR);
    void* swscale_ = open("swscale", LIBSWSCALE_VERSION_MAJOR);

public:
    /// Throws `std::runtime_error` when the libraries are not installed.
    static const Ffmpeg& get();

// NOLINTBEGIN(bugprone-macro-parentheses): `name` is pasted as a function's own name, never an expression.
#define BW_IMPORT(library, name)                                                                             \
    decltype(&::name) name = reinterpret_cast<decltype(&::name)>(find(library, #name))
    // NOLINTEND(bugprone-macro-parentheses)
    BW_IMPORT(avutil_, av_dict_free);
    BW_IMPORT(avutil_, av_dict_set);
    BW_IMPORT(avutil_, av_frame_alloc);
    BW_IMPORT(avutil_, av_frame_free);
    BW_IMPORT(avutil_, av_log_set_level);
    BW_IMPORT(avcodec_, av_packet_alloc);
    BW_IMPORT(avcodec_, av_packet_free);
    BW_IMPORT(avcodec_, avcodec_alloc_context3);
    BW_IMPORT(avcodec_, avcodec_find_decoder);
    BW_IMPORT(avcodec_, avcodec_free_context);
    BW_IMPORT(avcodec_, avcodec_open2);
    BW_IMPORT(avcodec_, avcodec_parameters_to_context);
    BW_IMPORT(avcodec_, avcodec_receive_frame);
    BW_IMPORT(avcodec_, avcodec_send_packet);
    BW_IMPORT(avformat_, av_find_input_format);
    BW_IMPORT(avformat_, av_read_frame);
    BW_IMPORT(avformat_, avformat_close_input);
    BW_IMPORT(avformat_, avformat_index_get_entry);
    BW_IMPORT(avformat_, avformat_index_get_entries_count);
    BW_IMPORT(avformat_, avformat_open_input);
    BW_IMPORT(avformat_, avio_size);
    BW_IMPORT(swresample_, swr_alloc);
    BW_IMPORT(swresample_, swr_convert_frame);
    BW_IMPORT(swresample_, swr_free);
    BW_IMPORT(swscale_, sws_freeContext);
    BW_IMPORT(swscale_, sws_getCachedContext);
    BW_IMPORT(swscale_, sws_getCoefficients);
    BW_IMPORT(swscale_, sws_scale_frame);
    BW_IMPORT(swscale_, sws_setColorspaceDetails);
#undef BW_IMPORT

    /// The deleter for what these functions make.
    struct Free {
        void operator()(AVFormatContext* format) const { get().avformat_close_input(&format); }
        void operator()(AVCodecContext* codec) const { get().avcodec_free_context(&codec); }
        void operator()(AVPacket* packet) const { get().av_packet_free(&packet); }
        void operator()(AVFrame* frame) const { get().av_frame_free(&frame); }
        void operator()(SwrContext* resampler) const { get().swr_free(&resampler); }
        void operator()(SwsContext* scaler) const { get().sws_freeContext(scaler); }
    };

private:
    Ffmpeg();

    static void* open(const char* library, int version);
    static void* find(void* library, const char* name);
};

}  // namespace bw
