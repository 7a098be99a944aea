/*
 * Decompresses a whole brotli stream held in memory by calling the streaming decoder until it
 * reports an end, doubling the output buffer whenever more room is needed. The unique_ptr frees
 * the decoder state on every return path.
 */
#include "brotli_decoding.h"

#include <brotli/decode.h>

#include <memory>

namespace nestwick {

Result<std::vector<unsigned char>> brotli_decompress(std::span<const unsigned char> compressed,
                                                     std::size_t expected_size) {
  const std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!state) return Failure{"brotli decoder could not be created"};

  // Without a hint, 1000 input bytes give 4064 bytes of space; the 64 keeps an empty input from
  // starting at zero, which doubling could not grow.
  std::vector<unsigned char> out(expected_size > 0 ? expected_size : compressed.size() * 4 + 64);
  const unsigned char* next_in = compressed.data();
  std::size_t available_in = compressed.size();
  std::size_t produced = 0;
  for (;;) {
    // Recomputed on each pass because resize may move the buffer.
    unsigned char* next_out = out.data() + produced;
    std::size_t available_out = out.size() - produced;
    const BrotliDecoderResult status =
        BrotliDecoderDecompressStream(state.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    produced = out.size() - available_out;
    switch (status) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        out.resize(produced);
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        out.resize(out.size() * 2);
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        // All input was offered on the first call, so wanting more means the stream ended early.
        return Failure{"brotli stream is truncated"};
      case BROTLI_DECODER_RESULT_ERROR:
      default:
        return Failure{std::string("brotli stream is corrupt: ") +
                       BrotliDecoderErrorString(BrotliDecoderGetErrorCode(state.get()))};
    }
  }
}

}  // namespace nestwick
