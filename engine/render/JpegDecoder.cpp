#include "engine/render/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

// jpeglib.h needs FILE from above, and jerror.h needs jpeglib.h.
#include <jpeglib.h>

#include <jerror.h>

namespace quarel {
namespace {

/// Encoders write about ten. Each costs the file a few bytes, and the decoder a pass over the whole picture.
constexpr int kMaxScans = 100;

struct Decoder : jpeg_decompress_struct {
  jpeg_error_mgr errors;
  jpeg_progress_mgr monitor;
  std::jmp_buf onFailure;
};

Decoder& decoderOf(j_common_ptr common) { return *static_cast<Decoder*>(reinterpret_cast<j_decompress_ptr>(common)); }

[[noreturn]] void fail(j_common_ptr common) { std::longjmp(decoderOf(common).onFailure, 1); }

/// libjpeg only warns of lost data, and paints it grey. The warnings let pass here are quirks that cost no texel.
void failOnDamage(j_common_ptr common, int level) {
  const int code = common->err->msg_code;
  const bool isWarning = level < 0;
  const bool paddedHeader = code == JWRN_EXTRANEOUS_DATA && decoderOf(common).input_scan_number == 0;
  const bool oddField = code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_NOT_SEQUENTIAL;
  if (isWarning && !paddedHeader && !oddField) fail(common);
}

void limitScans(j_common_ptr common) {
  if (decoderOf(common).input_scan_number > kMaxScans) fail(common);
}

/// A failure jumps back here past every destructor, so all that has one belongs to the caller.
bool decode(Decoder& decoder, std::string_view file, Image& image) {
  if (setjmp(decoder.onFailure)) return false;
  jpeg_create_decompress(&decoder);
  decoder.progress = &decoder.monitor;
  jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(file.data()), file.size());
  jpeg_read_header(&decoder, TRUE);
  // Arithmetic coding may end its data anywhere, so that a loss would not show.
  if (decoder.arith_code || !isLoadableSize(decoder.image_width, decoder.image_height)) return false;

  decoder.out_color_space = decoder.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&decoder);
  image.width = static_cast<int>(decoder.output_width);
  image.height = static_cast<int>(decoder.output_height);
  image.channels = decoder.output_components;

  // Row by row, so that a header alone fills no memory.
  const std::size_t rowSize = std::size_t{decoder.output_width} * image.channels;
  while (decoder.output_scanline < decoder.output_height) {
    image.bytes.resize(image.bytes.size() + rowSize);
    JSAMPROW row = &image.bytes[image.bytes.size() - rowSize];
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  return jpeg_finish_decompress(&decoder);
}

}  // namespace

std::optional<Image> decodeJpeg(std::string_view file) {
  Decoder decoder{};
  decoder.err = jpeg_std_error(&decoder.errors);
  decoder.errors.error_exit = fail;
  decoder.errors.emit_message = failOnDamage;
  decoder.monitor.progress_monitor = limitScans;
  const std::unique_ptr<Decoder, decltype(&jpeg_destroy_decompress)> guard(&decoder, jpeg_destroy_decompress);

  Image image;
  if (!decode(decoder, file, image)) return std::nullopt;
  return image;
}

}  // namespace quarel
