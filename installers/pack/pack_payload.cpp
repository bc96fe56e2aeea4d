// Build-time tool: packs payload folders into the archive an installer
// carries, or writes the manifest of every file the installers put down.
//   PackPayload archive  <out> <payload root> <folder or file>...
//   PackPayload manifest <out> <payload root> <folder or file>...
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "crc32.h"
#include "payload_archive.h"

namespace fs = std::filesystem;

namespace {

// The files of a payload folder, or the one file when the name is a file.
std::vector<fs::path> FilesBelow(const fs::path& root, const std::string& folder)
{
    if (fs::is_regular_file(root / folder)) return {fs::path(folder)};
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(root / folder))
        if (item.is_regular_file()) files.push_back(fs::relative(item.path(), root));
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteAll(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::cerr << "usage: PackPayload archive|manifest <out> <payload root> <folder>...\n";
        return 2;
    }
    const std::string mode = argv[1];
    const fs::path out = argv[2];
    const fs::path root = argv[3];
    std::string image;
    for (int i = 4; i < argc; ++i) {
        for (const auto& relative : FilesBelow(root, argv[i])) {
            const std::string bytes = ReadAll(root / relative);
            const std::string name = relative.generic_string();
            if (mode == "archive") {
                velatra::installers::AppendToArchive(image, name, bytes);
            } else {
                image += velatra::installers::ManifestLine(
                    {name, bytes.size(),
                     velatra::installers::Crc32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())});
            }
        }
    }
    if (mode == "archive" && image.empty()) image.assign(velatra::installers::kArchiveMagic);
    if (!WriteAll(out, image)) {
        std::cerr << "PackPayload: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
