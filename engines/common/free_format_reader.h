// Free-format (list-directed) reading of the engine input files.
//
// Usage:
//   FreeFormatReader reader(openInputFile("Meridex.GEO"), "Meridex.GEO");
//   while (auto record = reader.tryRead("IRR")) {      // read to the end
//       int code = record->integer(0); float x = record->real(1);
//   }
//   FreeFormatRecord s = reader.read("IIIIRI");         // end of file is an error
//
// Each read starts on the next unread line; blanks, tabs, commas and line ends
// separate values; blank lines are skipped; a read continues over lines until
// it has its values; what is left on its last line is dropped. 'I' takes an
// integer (no point, no exponent), 'R' a real. A value of the wrong kind
// throws EngineError naming the file and line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velatra::engines {

class FreeFormatRecord {
public:
    std::int32_t integer(std::size_t index) const { return values_.at(index).integer; }
    float real(std::size_t index) const { return values_.at(index).real; }
    std::size_t size() const { return values_.size(); }

private:
    friend class FreeFormatReader;
    struct Value {
        std::int32_t integer = 0;
        float real = 0.0f;
    };
    std::vector<Value> values_;
};

class FreeFormatReader {
public:
    FreeFormatReader(std::string text, std::string fileName);

    // The next record, or nullopt when the file ends before it is complete.
    std::optional<FreeFormatRecord> tryRead(std::string_view kinds);
    // The next record; an end of file before it is complete throws EngineError.
    FreeFormatRecord read(std::string_view kinds);

    const std::string& fileName() const { return fileName_; }

private:
    bool nextLine();
    std::optional<std::string_view> nextValueOnLine();

    std::string text_;
    std::string fileName_;
    std::size_t nextLineStart_ = 0;
    std::string_view line_;
    std::size_t linePos_ = 0;
    std::size_t lineNumber_ = 0;
};

}  // namespace velatra::engines
