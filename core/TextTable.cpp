/*
 * Splits number tables into rows and fields for a reader callback and gathers the problems found
 * on the way. Read clears the shared warning list, walks the text once and hands the list over at
 * the end; Bad appends to the same list, so a reader calling it during Read keeps its reports in
 * text order. LoadResource joins this to the resource store and the log.
 */
#include "core/TextTable.hpp"

#include "platform/services/DebugManager.hpp"
#include "platform/services/Resources.hpp"

namespace {

// Shown text of a bad field, cut short so one broken line cannot flood the log.
std::string Quote(std::string_view field) {
    std::string out;
    for (char c : field.substr(0, 40)) {
        // Rows are cut at the line feed alone, so text with CRLF endings leaves a carriage return
        // on the last field; spelling it out makes it visible in the message.
        if (c == '\r')
            out += "\\r";
        else if (static_cast<unsigned char>(c) < 0x20)
            out += '?';
        else
            out += c;
    }
    if (field.size() > 40) out += "...";
    return "\"" + out + "\"";
}

} // namespace

TextTable::TextTable(std::string_view source, std::string_view rowName, std::size_t maxRows,
                     std::size_t fields)
    : source_(source), rowName_(rowName), maxRows_(maxRows), fields_(fields) {}

std::string TextTable::Where(std::size_t row) const {
    return source_ + " line " + std::to_string(row + 1) + " (" + rowName_ + " " + std::to_string(row) + ")";
}

void TextTable::Bad(std::size_t row, std::size_t shown, std::string_view field, std::string_view problem) {
    warnings_.push_back(Where(row) + ", field " + std::to_string(shown) + ": " + Quote(field) + " " +
                        std::string(problem));
}

std::vector<std::string> TextTable::Read(std::string_view text, const RowReader& read) {
    warnings_.clear();
    std::vector<std::string_view> fields;
    fields.reserve(fields_);
    std::size_t line = 0;
    std::size_t pos = 0;
    for (;; ++line) {
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) break;
        const std::string_view row = text.substr(pos, lf - pos);
        pos = lf + 1;
        if (line >= maxRows_) {
            // The loop goes on past the limit, so each surplus line is reported under its own
            // number.
            warnings_.push_back(Where(line) + ": more than " + std::to_string(maxRows_) + " " + rowName_ +
                                "s, line ignored");
            continue;
        }
        fields.clear();
        std::size_t count = 0;
        // Empty fields keep their place: "5;;7" gives "5", "" and "7", and an empty line counts as
        // one empty field.
        for (std::size_t b = 0;;) {
            const std::size_t semi = row.find(';', b);
            if (count < fields_)
                fields.push_back(row.substr(b, semi == std::string_view::npos ? row.npos : semi - b));
            ++count;
            if (semi == std::string_view::npos) break;
            b = semi + 1;
        }
        if (count < fields_)
            warnings_.push_back(Where(line) + ": " + std::to_string(count) + " fields, expected " +
                                std::to_string(fields_) + "; missing ones stay 0");
        // The views point into text and the vector is refilled for the next row, so a reader must
        // convert or copy what it wants to keep.
        read(line, fields);
    }
    // Text after the last line feed is never read; say so when it looks like a lost data line.
    const std::string_view tail = text.substr(pos);
    if (tail.find_first_not_of(" \t\r") != std::string_view::npos)
        warnings_.push_back(Where(line) + ": no line feed at the end, line ignored");
    return std::move(warnings_);
}

void TextTable::LoadResource(const char* name,
                             const std::function<std::vector<std::string>(std::string_view)>& load) {
    const auto text = eng::Resources::Load(name);
    if (!text) {
        // Without its table every figure stays 0 (a helper strikes for nothing, every level is free):
        // say so loudly rather than play a broken game.
        eng::DebugManager::Current().LogError(std::string(name) + ": resource not found in " +
                                              eng::Resources::Root().string());
        return;
    }
    for (const std::string& warning : load(*text))
        eng::DebugManager::Current().LogWarning(warning);
}
