/*
 * Encodes two equally long channels as Ogg Vorbis and writes the pages to a file as they fill up.
 * The encoder object sets up the library states in its constructor; after that the headers must be
 * written once before any audio. Samples then pass in chunks through analysis and bit-rate
 * handling into packets, and from packets into Ogg pages. Errors leave as exceptions, with the
 * library states and the file released by destructors.
 */
#include "OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace orv::audio {
namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The libvorbis and libogg states, cleared in reverse order of set-up.
class Encoder {
public:
    Encoder(const OggVorbisSettings& settings)
    {
        vorbis_info_init(&info_);
        // Managed set-up names the nominal bit rate in the header; switching
        // the management off again leaves plain quality-driven VBR around it.
        if (vorbis_encode_setup_managed(&info_, 2, settings.sampleRate, -1, settings.nominalBitrate, -1) !=
                0 ||
            vorbis_encode_ctl(&info_, OV_ECTL_RATEMANAGE2_SET, nullptr) != 0 ||
            vorbis_encode_setup_init(&info_) != 0) {
            // The destructor does not run when the constructor throws, so the one state set up so
            // far is cleared by hand.
            vorbis_info_clear(&info_);
            throw std::runtime_error("libvorbis refused the encoder settings");
        }
        vorbis_comment_init(&comment_);
        vorbis_comment_add_tag(&comment_, "ENCODER", settings.encoder.c_str());
        // Each state builds on the one before: the analysis state keeps a pointer to info_, and
        // the block one to dsp_.
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, static_cast<int>(settings.serialNumber));
    }
    ~Encoder()
    {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // A copy would hold pointers into the original's members and free the same memory a second
    // time.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Must run once, before encode. Decoders need the three packets in this order: identification,
    // comments, codebooks.
    void writeHeaders(std::FILE* out)
    {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // Audio starts on a fresh page, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) writePage(out, page);
    }

    // Feeds the samples in chunks, so 10000 frames go in as 4096, 4096 and 1808. Both channels are
    // read up to left.size(), so right must be at least as long.
    void encode(std::FILE* out, std::span<const float> left, std::span<const float> right)
    {
        constexpr std::size_t chunk = 4096;
        for (std::size_t start = 0; start < left.size(); start += chunk) {
            const std::size_t count = std::min(chunk, left.size() - start);
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            std::copy_n(left.begin() + start, count, buffer[0]);
            std::copy_n(right.begin() + start, count, buffer[1]);
            vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
            drain(out);
        }
        // A count of zero declares the end of the input. The library then releases its last blocks
        // and marks the final packet as the end of the stream, which drain tests for.
        vorbis_analysis_wrote(&dsp_, 0);
        drain(out);
    }

private:
    // Moves everything the library has ready on to the file. It has to run after each
    // vorbis_analysis_wrote, and may find nothing to do while the library still waits for more
    // samples.
    void drain(std::FILE* out)
    {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // No packet is asked for here, because the packets come out of the bit-rate stage
            // below.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) writePage(out, page);
            }
        }
        // ogg_stream_pageout holds back pages that are not full yet, so once the last packet is
        // in, a flush forces out whatever remains.
        ogg_page page;
        if (ogg_stream_eos(&stream_)) {
            while (ogg_stream_flush(&stream_, &page) != 0) writePage(out, page);
        }
    }

    // A short write, as on a full disk, throws and so ends the encoding at once.
    static void writePage(std::FILE* out, const ogg_page& page)
    {
        if (std::fwrite(page.header, 1, page.header_len, out) != static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, page.body_len, out) != static_cast<size_t>(page.body_len)) {
            throw std::runtime_error("could not write an Ogg page");
        }
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
};

}  // namespace

void writeOggVorbis(const std::string& path, std::span<const float> left, std::span<const float> right,
                    const OggVorbisSettings& settings)
{
    // Checked before the file is opened, so a mismatch leaves an existing file untouched.
    if (left.size() != right.size()) throw std::runtime_error("channels differ in length");
    File out(std::fopen(path.c_str(), "wb"));
    if (!out) throw std::runtime_error("cannot open " + path + " for writing");
    Encoder encoder(settings);
    encoder.writeHeaders(out.get());
    encoder.encode(out.get(), left, right);
    // Buffered data may fail to reach the disk only now. FileCloser ignores the result of fclose,
    // so the flush is what brings such an error to light.
    if (std::fflush(out.get()) != 0) throw std::runtime_error("could not write " + path);
}

}  // namespace orv::audio
