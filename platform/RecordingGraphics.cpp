/*
 * Test graphics that keeps no pixels: each call appends one text line, name then arguments, to the
 * public log. Draws returns the log without the measuring calls. Widths come from Measure: the
 * optional measure function, else charWidth per byte. TextHeight with a wrap width feeds that same
 * Measure to WrapLines, so measured widths and wrapped heights agree.
 */
#include "platform/RecordingGraphics.h"

namespace {

// Comma-separated with no spaces, e.g. {1,2,3} gives "1,2,3"; an empty vector gives "".
std::string Join(const std::vector<Int32>& v)
{
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i)
            s += ',';
        s += std::to_string(v[i]);
    }
    return s;
}

// Inner quotes are not escaped.
std::string Quoted(const std::string& t) { return "\"" + t + "\""; }

} // namespace

RecordingGraphics::RecordingGraphics(Int32 width, Int32 height, double charWidth, Int32 lineHeight)
    : width_(width), height_(height), charWidth_(charWidth), lineHeight_(lineHeight)
{
}

// rfind(prefix, 0) tests whether a line starts with the prefix, so both TextHeight forms are
// dropped.
std::vector<std::string> RecordingGraphics::Draws() const
{
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.rfind("StringWidth", 0) != 0 && l.rfind("TextHeight", 0) != 0)
            out.push_back(l);
    return out;
}

// Produces lines like "DrawLine 0,0,99,0".
void RecordingGraphics::Add(const std::string& name, std::initializer_list<Int32> args)
{
    log.push_back(name + " " + Join(std::vector<Int32>(args)));
}

void RecordingGraphics::ForeColor(Color c)
{
    color_ = c;
    // Logged as integer components, e.g. "ForeColor 180,180,180".
    Add("ForeColor", {c.r, c.g, c.b});
}

void RecordingGraphics::PenWidth(Int32 w)
{
    penW_ = w;
    Add("PenWidth", {w});
}

void RecordingGraphics::PenHeight(Int32 h)
{
    penH_ = h;
    Add("PenHeight", {h});
}

void RecordingGraphics::DrawLine(Int32 x1, Int32 y1, Int32 x2, Int32 y2) { Add("DrawLine", {x1, y1, x2, y2}); }
void RecordingGraphics::DrawRect(Int32 x, Int32 y, Int32 w, Int32 h) { Add("DrawRect", {x, y, w, h}); }
void RecordingGraphics::FillRect(Int32 x, Int32 y, Int32 w, Int32 h) { Add("FillRect", {x, y, w, h}); }
void RecordingGraphics::DrawOval(Int32 x, Int32 y, Int32 w, Int32 h) { Add("DrawOval", {x, y, w, h}); }
void RecordingGraphics::FillOval(Int32 x, Int32 y, Int32 w, Int32 h) { Add("FillOval", {x, y, w, h}); }
void RecordingGraphics::DrawPolygon(const std::vector<Int32>& xy) { log.push_back("DrawPolygon " + Join(xy)); }
void RecordingGraphics::FillPolygon(const std::vector<Int32>& xy) { log.push_back("FillPolygon " + Join(xy)); }

void RecordingGraphics::DrawString(const std::string& text, Int32 x, Int32 y, Int32 wrapWidth)
{
    std::string line = "DrawString " + Quoted(text) + " " + std::to_string(x) + "," + std::to_string(y);
    // A wrap width of 0 or less means no wrapping and adds no " wrap" suffix.
    if (wrapWidth > 0)
        line += " wrap " + std::to_string(wrapWidth);
    log.push_back(line);
}

double RecordingGraphics::StringWidth(const std::string& text)
{
    log.push_back("StringWidth " + Quoted(text));
    return Measure(text);
}

Int32 RecordingGraphics::TextHeight()
{
    log.emplace_back("TextHeight");
    return lineHeight_;
}

Int32 RecordingGraphics::TextHeight(const std::string& text, Int32 wrapWidth)
{
    log.push_back("TextHeight " + Quoted(text) + " wrap " + std::to_string(wrapWidth));
    const auto lines = WrapLines(text, wrapWidth, [this](const std::string& s) { return Measure(s); });
    // The height is lineHeight times the wrapped line count: three lines at 14 pixels give 42.
    return lineHeight_ * static_cast<Int32>(lines.size());
}

double RecordingGraphics::Measure(const std::string& text) const
{
    // Counts bytes, not characters: "1.5" at the default 7.0 measures 21.0, and a multi-byte UTF-8
    // character counts once per byte.
    return measure ? measure(text) : charWidth_ * static_cast<double>(text.size());
}

void RecordingGraphics::NextPage() { log.emplace_back("NextPage"); }
