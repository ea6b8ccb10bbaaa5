/*
 * Decodes a whole Ogg Vorbis file into memory through libvorbisfile. A small owner class opens the
 * file and clears the decoder state on every way out. The reading function takes the stream's
 * properties and comments first, then appends float samples block by block until the end.
 */
#include "OggVorbisReader.h"

#include <vorbis/vorbisfile.h>

#include <stdexcept>

namespace orv::audio {
namespace {

class VorbisFile {
public:
    explicit VorbisFile(const std::string& path)
    {
        // Throwing from the constructor skips the destructor, so ov_clear there only ever meets a
        // file that opened.
        if (ov_fopen(path.c_str(), &file_) != 0) throw std::runtime_error("cannot decode " + path);
    }
    ~VorbisFile() { ov_clear(&file_); }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;
    OggVorbis_File* get() { return &file_; }

private:
    OggVorbis_File file_{};
};

}  // namespace

DecodedOgg readOggVorbis(const std::string& path)
{
    VorbisFile file(path);
    const vorbis_info* info = ov_info(file.get(), -1);
    DecodedOgg decoded;
    decoded.sampleRate = static_cast<int>(info->rate);
    decoded.channels = info->channels;
    decoded.nominalBitrate = info->bitrate_nominal;
    // Comments are copied by their stored length, as Vorbis counts them rather than relying on a
    // closing zero byte.
    const vorbis_comment* comment = ov_comment(file.get(), -1);
    for (int i = 0; i < comment->comments; ++i)
        decoded.comments.emplace_back(comment->user_comments[i],
                                      static_cast<std::size_t>(comment->comment_lengths[i]));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns the frames per channel, 0 at the end and a negative value for damaged data. The
        // buffers belong to the decoder and last only until the next call, so the samples are
        // copied at once.
        const long frames = ov_read_float(file.get(), &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames < 0) throw std::runtime_error("corrupt data in " + path);
        decoded.left.insert(decoded.left.end(), pcm[0], pcm[0] + frames);
        // Channels past the second are dropped, though decoded.channels still reports the file's
        // own count.
        const float* right = decoded.channels > 1 ? pcm[1] : pcm[0];
        decoded.right.insert(decoded.right.end(), right, right + frames);
    }
    return decoded;
}

}  // namespace orv::audio
