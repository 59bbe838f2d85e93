#pragma once

// Writers of small image files for tests of the image readers: RGBA PNG files with libpng and RGB
// JPEG files with libjpeg (full chroma resolution at quality 100, so that flat 8 × 8 blocks decode
// within a step or two of their colour), and the check of a decoded JPEG pixel. The test program
// links both libraries.

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Morvane::Tests
{

// Samples R, G, B, A, rows top first.
inline void WriteRGBAPNG(const std::string& path, int width, int height, const std::vector<uint8_t>& samples)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
    {
        png_write_row(png, samples.data() + size_t(y) * size_t(width) * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Samples R, G, B, rows top first.
inline void WriteRGBJPEG(const std::string& path, int width, int height, const std::vector<uint8_t>& samples)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    info.comp_info[0].h_samp_factor = 1;
    info.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t(info.next_scanline) * size_t(width) * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// Flat colours: the top half of the rows in one, the bottom half in the other.
inline std::vector<uint8_t> TwoBands(int width, int height, int components, const std::vector<uint8_t>& top,
                                     const std::vector<uint8_t>& bottom)
{
    std::vector<uint8_t> samples;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const std::vector<uint8_t>& colour = y < height / 2 ? top : bottom;
            samples.insert(samples.end(), colour.begin(), colour.begin() + components);
        }
    }
    return samples;
}

// Each byte of a 32-bit pixel word within a JPEG's few steps of the expected one.
inline void ExpectWordNear(uint32_t word, uint32_t expected)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        EXPECT_NEAR(int(word >> shift & 0xFF), int(expected >> shift & 0xFF), 3) << std::hex << word;
    }
}

} // namespace Morvane::Tests
