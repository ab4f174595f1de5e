/*
 * Turns rows of the icon table into PNG sprites. WriteAll checks that the set has an icon for each
 * row, then goes through the sprite names; for a name with a row, Draw makes the picture and
 * PlaceholderArt::Save writes it. Draw has Svg build a document in memory, renders it through
 * librsvg onto a Cairo surface and converts the result to the sprite pixel layout. Nothing is kept
 * between calls.
 */
#include "tools/icons/IconArt.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "tools/placeholder/ToolFiles.h"

namespace tools {

namespace {

// The mask limits the value to six hex digits, so "#", the digits and the closing null fill the 8
// bytes exactly.
std::string Hex(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", unsigned(rgb & 0xFFFFFF));
  return text;
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The ring, in icon units per sprite pixel; 3 pixels outside the drawing at any size.
constexpr double kRingPixels = 3.0;

}  // namespace

// The body is painted twice: first with a stroke in the outline colour, then plain in the fill
// colour on top. The second copy hides the inner part of the stroke and leaves the outer half as
// the ring, which is why the stroke is 2 * ring wide.
std::string IconArt::Svg(const IconSet::Icon& icon, uint32_t fill, uint32_t outline, int size) {
  // The ring is a stroke centred on the drawing's edge, so half of it lies outside; a margin of
  // one ring keeps it inside the picture.
  double side = std::max(icon.width, icon.height);
  // For a 16 by 16 icon at size 128 this is 0.125, so the ring is 0.375 units, the margin 0.5625
  // and the box 17.125 on a side.
  double unitsPerPixel = side / double(size);
  double ring = kRingPixels * unitsPerPixel;
  double margin = ring * 1.5;
  double boxSide = side + 2 * margin;
  // The last term centres the shorter dimension in the square box: a 24 by 16 icon has side 24, so
  // the box starts 4 units further up.
  double x = icon.left - margin - (side - icon.width) / 2;
  double y = icon.top - margin - (side - icon.height) / 2;
  std::string box = Number(x) + " " + Number(y) + " " + Number(boxSide) + " " + Number(boxSide);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) +
         "\" height=\"" + std::to_string(size) + "\" viewBox=\"" + box + "\">" + "<g color=\"" +
         Hex(outline) + "\" stroke=\"" + Hex(outline) + "\" stroke-width=\"" + Number(2 * ring) +
         "\" stroke-linejoin=\"round\">" + icon.body + "</g>" + "<g color=\"" + Hex(fill) + "\">" +
         icon.body + "</g></svg>";
}

bool IconArt::Draw(const IconSet::Icon& icon, uint32_t fill, uint32_t outline, int size,
                   PlaceholderArt::Picture& out, std::string& error) {
  std::string svg = Svg(icon, fill, outline, size);
  GError* gerror = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
  if (!handle) {
    error = std::string("cannot read the drawing: ") + (gerror ? gerror->message : "unknown");
    if (gerror) g_error_free(gerror);
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, double(size), double(size)};
  bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  // The context goes before the result is checked, so from here on both outcomes have just the
  // surface left to free.
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    error = std::string("cannot draw the icon: ") + (gerror ? gerror->message : "unknown");
    if (gerror) g_error_free(gerror);
    cairo_surface_destroy(surface);
    return false;
  }
  // Cairo may hold back drawing, so the flush has to come before the pixel memory is read.
  cairo_surface_flush(surface);
  // Cairo keeps premultiplied 0xAARRGGBB words; sprites keep straight R, G, B, A bytes.
  const auto* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so they are stepped by the stride and not by size * 4.
  int stride = cairo_image_surface_get_stride(surface);
  out.size = size;
  out.pixels.assign(size_t(size) * size_t(size), 0u);
  for (int row = 0; row < size; ++row) {
    const auto* words = reinterpret_cast<const uint32_t*>(data + size_t(row) * size_t(stride));
    for (int col = 0; col < size; ++col) {
      uint32_t w = words[col];
      uint32_t a = w >> 24;
      // The pixel is already zero from assign, and the division by alpha below needs a nonzero
      // one.
      if (a == 0) continue;
      // Undoes the premultiplying with rounding: c = 64 at a = 128 gives (16320 + 64) / 128 = 128.
      // The cap keeps a result above 255 from spilling into the neighbouring channel.
      auto straight = [a](uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
      uint32_t r = straight((w >> 16) & 0xFF), g = straight((w >> 8) & 0xFF),
               b = straight(w & 0xFF);
      out.pixels[size_t(row) * size_t(size) + size_t(col)] = r | g << 8 | b << 16 | a << 24;
    }
  }
  cairo_surface_destroy(surface);
  return true;
}

bool IconArt::WriteAll(const std::vector<IconTable::Row>& rows, const IconSet& set,
                       const std::vector<std::string>& names, const std::string& table,
                       const std::string& folder, int size, Outcome& outcome, std::string& error) {
  outcome = {};
  // Points into `rows`, which must stay unchanged during the call. If a sprite had two rows, the
  // later one would win.
  std::map<std::string, const IconTable::Row*> bySprite;
  for (const IconTable::Row& row : rows) {
    if (!set.Find(row.icon)) {
      error = table + ":" + std::to_string(row.line) + ": the icon set has no icon \"" + row.icon +
              "\"";
      return false;
    }
    bySprite[row.sprite] = &row;
  }
  for (const IconTable::Row& row : rows)
    if (std::find(names.begin(), names.end(), row.sprite) == names.end())
      outcome.unlisted.push_back(row.sprite);

  if (!ToolFiles::MakeFolder(folder, error)) return false;
  for (const std::string& name : names) {
    auto it = bySprite.find(name);
    if (it == bySprite.end()) continue;
    const IconTable::Row& row = *it->second;
    PlaceholderArt::Picture picture;
    // Find cannot return null here, because the first loop returned early for a row without an
    // icon.
    if (!Draw(*set.Find(row.icon), row.fill, row.outline, size, picture, error)) {
      error = table + ":" + std::to_string(row.line) + ": " + error;
      return false;
    }
    if (!PlaceholderArt::Save(picture, (std::filesystem::path(folder) / (name + ".png")).string(),
                              error))
      return false;
    // Added once the file is saved, so after a failure `drawn` still lists the pictures written
    // before it.
    outcome.drawn.push_back(name);
  }
  return true;
}

}  // namespace tools
