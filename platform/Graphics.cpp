/*
 * Breaks text into lines and makes the '#' filler, using only a width function passed in by the
 * caller. WrapLines splits the text at CR, LF or CR LF. Each paragraph is then filled word by word
 * until the next word would pass the wrap width.
 */
#include "platform/Graphics.h"

namespace {

std::vector<std::string> SplitParagraphs(const std::string& text)
{
    // The list starts with one empty paragraph, so empty text gives one empty line. Each break
    // starts a new paragraph, so "a\r\nb" gives {"a", "b"} and a trailing break gives a final
    // empty line.
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

} // namespace

std::vector<std::string> WrapLines(const std::string& text, Int32 wrapWidth,
                                   const std::function<double(const std::string&)>& width)
{
    if (wrapWidth <= 0)
        return {text};
    std::vector<std::string> lines;
    for (const std::string& para : SplitParagraphs(text)) {
        std::string line;
        std::size_t i = 0;
        bool any = false;
        while (i < para.size()) {
            // One word with the spaces that lead it.
            std::size_t j = i;
            while (j < para.size() && para[j] == ' ')
                ++j;
            while (j < para.size() && para[j] != ' ')
                ++j;
            const std::string word = para.substr(i, j - i);
            const std::string candidate = line + word;
            // The first word of a paragraph is always taken, however wide, so an overlong word
            // gets a line of its own.
            if (!any || width(candidate) <= wrapWidth) {
                line = candidate;
            } else {
                lines.push_back(line);
                // A word that opens a new line loses its leading spaces. A run of spaces alone
                // opens an empty line.
                const auto start = word.find_first_not_of(' ');
                line = start == std::string::npos ? std::string() : word.substr(start);
            }
            any = true;
            i = j;
        }
        lines.push_back(line);
    }
    return lines;
}

std::string Hashes(Int32 room, const TextMeasure& width)
{
    const double hash = width("#");
    // "!(hash > 0)" also refuses a NaN width.
    if (!(hash > 0) || room <= 0)
        return {};
    // Division gives the first guess, for example room 50 and hash 7 give 7 hashes. The loop then
    // drops hashes while the measured run is still wider than the room.
    std::string hashes(static_cast<std::size_t>(room / hash), '#');
    while (!hashes.empty() && width(hashes) > room)
        hashes.pop_back();
    return hashes;
}
