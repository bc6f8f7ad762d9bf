/*
 * Builds the test inputs for theme packs: ZIP archives through libarchive or assembled byte by
 * byte, solid pictures, PNG encodings through libpng's simplified API, and theme.cfg text.
 * writeManyEntryZip collects every local header with its data in one buffer and the central
 * directory in another, noting each local offset, then appends end records pointing back at both
 * and writes the three in order.
 */
#include "pack_writer.h"

#include <archive.h>
#include <archive_entry.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  archive* a = archive_write_new();
  bool ok = archive_write_set_format_zip(a) == ARCHIVE_OK &&
            archive_write_set_options(a, "zip:compression=deflate") == ARCHIVE_OK;
  // Options apply to the whole writer, so a single encrypted entry turns on encryption for every
  // entry, and they must be set before the archive is opened.
  for (const ZipEntry& e : entries)
    if (e.encrypted)
      ok = ok && archive_write_set_options(a, "zip:encryption=zipcrypt") == ARCHIVE_OK &&
           archive_write_set_passphrase(a, "secret") == ARCHIVE_OK;
  ok = ok && archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
  for (size_t i = 0; ok && i < entries.size(); i++) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, entries[i].name.c_str());
    archive_entry_set_filetype(entry, entries[i].folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    if (!entries[i].sizeUnknown) archive_entry_set_size(entry, static_cast<la_int64_t>(entries[i].bytes.size()));
    ok = archive_write_header(a, entry) == ARCHIVE_OK;
    // Entries without bytes, such as folders, write only their header.
    if (ok && !entries[i].bytes.empty())
      ok = archive_write_data(a, entries[i].bytes.data(), entries[i].bytes.size()) ==
           static_cast<la_ssize_t>(entries[i].bytes.size());
    archive_entry_free(entry);
  }
  // Closing runs even after a failure, and the result is true only if it and every earlier step
  // succeeded.
  ok = archive_write_close(a) == ARCHIVE_OK && ok;
  archive_write_free(a);
  return ok;
}

namespace {

void put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}
void put32(std::string& out, uint32_t value) {
  put16(out, value & 0xffff);
  put16(out, value >> 16);
}
void put64(std::string& out, uint64_t value) {
  put32(out, static_cast<uint32_t>(value));
  put32(out, static_cast<uint32_t>(value >> 32));
}

}  // namespace

bool writeManyEntryZip(const std::string& path, int count, const std::vector<ZipEntry>& last, long claimed) {
  std::vector<ZipEntry> entries;
  entries.reserve(static_cast<size_t>(count) + last.size());
  char name[16];
  for (int i = 1; i <= count; i++) {
    // Seven zero-padded digits keep names distinct and of equal length up to 9,999,999 entries.
    snprintf(name, sizeof name, "e%07d", i);
    entries.push_back({name, ""});
  }
  entries.insert(entries.end(), last.begin(), last.end());
  std::string local, central;
  for (const ZipEntry& entry : entries) {
    uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(entry.bytes.data()), static_cast<uInt>(entry.bytes.size())));
    uint32_t size = static_cast<uint32_t>(entry.bytes.size());
    // Entries are stored uncompressed, so one value serves as both sizes, and the offset is where
    // this local header begins.
    uint32_t offset = static_cast<uint32_t>(local.size());
    // The fields both headers share: version, flags, stored, time and date,
    // checksum, sizes and the name's length.
    std::string common;
    put16(common, 20), put16(common, 0), put16(common, 0), put16(common, 0), put16(common, 0x5b21);
    put32(common, crc), put32(common, size), put32(common, size),
        put16(common, static_cast<uint32_t>(entry.name.size()));
    // A local header: signature, the shared fields, a zero extra-field length, then the name and
    // the raw bytes.
    put32(local, 0x04034b50), local += common, put16(local, 0), local += entry.name + entry.bytes;
    put32(central, 0x02014b50), put16(central, 20), central += common;
    // The central record adds zero extra and comment lengths, disk and attributes, then the local
    // header's offset.
    put16(central, 0), put16(central, 0), put16(central, 0), put16(central, 0), put32(central, 0),
        put32(central, offset);
    central += entry.name;
  }
  // A claimed count changes only the numbers in the end records; every entry is still written, so
  // claiming 10 with 300,000 entries makes the record lie.
  uint64_t total = claimed < 0 ? entries.size() : static_cast<uint64_t>(claimed);
  std::string end;
  // Past 65,535 the count no longer fits the classic record, so a Zip64 end record and its locator
  // come first; the locator points at that record, which starts right after the central directory.
  if (total > 0xffff) {
    uint64_t record = local.size() + central.size();
    put32(end, 0x06064b50), put64(end, 44), put16(end, 45), put16(end, 45), put32(end, 0), put32(end, 0);
    put64(end, total), put64(end, total), put64(end, central.size()), put64(end, local.size());
    put32(end, 0x07064b50), put32(end, 0), put64(end, record), put32(end, 1);
  }
  uint32_t shown = total > 0xffff ? 0xffff : static_cast<uint32_t>(total);
  put32(end, 0x06054b50), put16(end, 0), put16(end, 0), put16(end, shown), put16(end, shown);
  put32(end, static_cast<uint32_t>(central.size())), put32(end, static_cast<uint32_t>(local.size())), put16(end, 0);
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = fwrite(local.data(), 1, local.size(), file) == local.size() &&
                 fwrite(central.data(), 1, central.size(), file) == central.size() &&
                 fwrite(end.data(), 1, end.size(), file) == end.size();
  return fclose(file) == 0 && written;
}

Picture solidPicture(int width, int height, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  Picture picture{width, height, {}};
  for (int i = 0; i < width * height; i++) picture.rgba.insert(picture.rgba.end(), {red, green, blue, alpha});
  return picture;
}

std::string encodePngAs(uint32_t format, int width, int height, const void* pixels, const void* colourMap,
                        int colourMapEntries) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  image.colormap_entries = static_cast<png_uint_32>(colourMapEntries);
  png_alloc_size_t size = 0;
  // The first call, without a buffer, only reports the size needed; the second fills a buffer of
  // that size and may report fewer bytes used. A row stride of 0 lets libpng derive rows from
  // width and format.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colourMap)) return "";
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colourMap)) return "";
  bytes.resize(size);
  return bytes;
}

std::string encodePng(const Picture& picture) {
  return encodePngAs(PNG_FORMAT_RGBA, picture.width, picture.height, picture.rgba.data());
}

std::string configText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}
