// Encodes pixels as a JPEG file in memory with libjpeg, for tests and benchmarks that need
// images of a known content and format. Link JPEG::JPEG to use it.
#pragma once

#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

struct JpegRgb {
  unsigned char r, g, b;
};

struct JpegOptions {
  bool progressive = true;
  bool grayscale = false;  // one component, from the red value
  int quality = 95;
  bool arithmetic = false;  // arithmetic coding instead of Huffman coding
  std::vector<jpeg_scan_info> scans = {};  // a progression of one's own instead of the simple one
};

// Every component is sampled 1x1, as in the card photograph.
inline std::vector<unsigned char> MakeJpeg(int width, int height, const std::function<JpegRgb(int x, int y)>& pixel,
                                           JpegOptions options = {}) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);

  const int components = options.grayscale ? 1 : 3;
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = options.grayscale ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  for (int i = 0; i < components; ++i) {
    cinfo.comp_info[i].h_samp_factor = 1;
    cinfo.comp_info[i].v_samp_factor = 1;
  }
  jpeg_set_quality(&cinfo, options.quality, TRUE);
  cinfo.arith_code = options.arithmetic ? TRUE : FALSE;
  if (!options.scans.empty()) {
    cinfo.scan_info = options.scans.data();
    cinfo.num_scans = static_cast<int>(options.scans.size());
  } else if (options.progressive) {
    jpeg_simple_progression(&cinfo);
  }

  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * components);
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < width; ++x) {
      const JpegRgb c = pixel(x, y);
      if (options.grayscale) {
        row[x] = c.r;
      } else {
        row[3 * x] = c.r;
        row[3 * x + 1] = c.g;
        row[3 * x + 2] = c.b;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);

  std::vector<unsigned char> file(buffer, buffer + size);
  std::free(buffer);
  return file;
}
