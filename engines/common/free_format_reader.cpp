/*
 * Splits a file's text into values separated by blanks, tabs or commas, and groups them into typed
 * records. A record starts on a fresh line and may continue over the following lines until it
 * holds one value per kind letter. The reader keeps its position in text_ between calls, so
 * records come back in file order. tryRead reports the end of the text, read turns that end into
 * an error, and a value that cannot be parsed raises an error naming the file and line.
 */
#include "common/free_format_reader.h"

#include <utility>

#include "common/engine_error.h"
#include "common/number_text.h"

namespace velatra::engines {

namespace {

bool isSeparator(char c)
{
    // Runs of separators collapse, so "1,,2" gives two values; '\r' counts as a separator, so CR
    // LF lines read like LF lines.
    return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

}  // namespace

FreeFormatReader::FreeFormatReader(std::string text, std::string fileName)
    : text_(std::move(text))
    , fileName_(std::move(fileName))
{
}

bool FreeFormatReader::nextLine()
{
    if (nextLineStart_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', nextLineStart_);
    // The last line may lack a newline. Once nextLineStart_ passes the end, a text ending in '\n'
    // yields no empty last line.
    if (end == std::string::npos) end = text_.size();
    line_ = std::string_view(text_).substr(nextLineStart_, end - nextLineStart_);
    linePos_ = 0;
    ++lineNumber_;
    nextLineStart_ = end + 1;
    return true;
}

std::optional<std::string_view> FreeFormatReader::nextValueOnLine()
{
    while (linePos_ < line_.size() && isSeparator(line_[linePos_])) ++linePos_;
    if (linePos_ >= line_.size()) return std::nullopt;
    const std::size_t start = linePos_;
    while (linePos_ < line_.size() && !isSeparator(line_[linePos_])) ++linePos_;
    return line_.substr(start, linePos_ - start);
}

std::optional<FreeFormatRecord> FreeFormatReader::tryRead(std::string_view kinds)
{
    FreeFormatRecord record;
    record.values_.reserve(kinds.size());
    // Every read begins on a fresh line; leftovers of the previous one are dropped.
    if (!nextLine()) return std::nullopt;
    // Blank lines are skipped. A file that ends before the record is complete gives nullopt, the
    // same as a file already at its end.
    while (record.values_.size() < kinds.size()) {
        const std::optional<std::string_view> text = nextValueOnLine();
        if (!text) {
            if (!nextLine()) return std::nullopt;
            continue;
        }
        FreeFormatRecord::Value value;
        const char kind = kinds[record.values_.size()];
        // Any kind letter other than 'I' is read as a real.
        if (kind == 'I') {
            const auto parsed = parseIntegerValue(*text);
            if (!parsed) {
                throw EngineError(fileName_ + " の " + std::to_string(lineNumber_) + " 行目: \"" + std::string(*text) +
                                  "\" は整数ではありません");
            }
            value.integer = *parsed;
        } else {
            const auto parsed = parseRealValue(*text);
            if (!parsed) {
                throw EngineError(fileName_ + " の " + std::to_string(lineNumber_) + " 行目: \"" + std::string(*text) +
                                  "\" は数値ではありません");
            }
            value.real = *parsed;
        }
        record.values_.push_back(value);
    }
    return record;
}

FreeFormatRecord FreeFormatReader::read(std::string_view kinds)
{
    std::optional<FreeFormatRecord> record = tryRead(kinds);
    if (!record) {
        throw EngineError(fileName_ + " が途中で終わっています (値が足りません)");
    }
    return std::move(*record);
}

}  // namespace velatra::engines
