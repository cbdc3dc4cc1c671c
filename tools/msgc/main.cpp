// msgc: the builder of the suite's message catalogues. It compiles the readable source of a
// catalogue into the .MSG file that the programs read, and prints a .MSG file back as source.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/msgc/catalogue_image.h"
#include "tools/msgc/message_source.h"

namespace {

// Goes to standard output when help is asked for, and to standard error after a bad command line.
constexpr const char* kUsage =
    "Usage: msgc [-o OUTPUT] SOURCE   compile a catalogue source into a .MSG file\n"
    "       msgc --dump FILE          print a .MSG file as source\n"
    "       msgc --help               show this text\n"
    "\n"
    "Without -o the output is the name given by the source's @catalogue line, or the\n"
    "source's name in capitals with the extension .MSG, in the current directory.\n"
    "The source format is described in catalogues/README.md.\n";

// Binary mode keeps every byte as it is, which a .MSG image depends on. An empty file is read
// successfully as empty text; false means the file could not be opened or read.
bool readAll(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside the target and renamed over it, so that a failed build leaves no half file.
bool writeAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // The suffix is added to the whole name, so X.MSG is first written as X.MSG.partial in the
    // same directory, and the rename does not have to cross file systems.
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // This check also covers a file that could not be opened: the stream is then already in a
        // failed state and the write did nothing.
        if (!out.flush()) return false;
    }
    std::error_code error;
    // The stream was closed at the end of the block above, so all data has been handed over before
    // the file takes its final name.
    std::filesystem::rename(partial, path, error);
    if (error) std::filesystem::remove(partial, error);
    return !error;
}

// Only the stem of the source is used, without its directory: texts/help.src gives HELP.MSG in the
// current directory.
std::filesystem::path defaultOutput(const std::filesystem::path& source,
                                    const msgc::CatalogueSource& catalogue) {
    if (!catalogue.name.empty()) return catalogue.name;
    std::string stem = source.stem().string();
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return stem + ".MSG";
}

// Parses, builds and then writes, and touches the output only after the first two have succeeded,
// so an error in the source leaves an existing catalogue as it was.
int compile(const std::filesystem::path& source, std::filesystem::path output) {
    std::string text;
    if (!readAll(source, text)) {
        std::cerr << "msgc: cannot read " << source.string() << "\n";
        return 1;
    }
    msgc::ParsedSource parsed = msgc::parseMessageSource(text);
    // All errors are printed before giving up, each with its line, so one run shows everything the
    // parser reported.
    for (const msgc::SourceError& e : parsed.errors)
        std::cerr << source.string() << ":" << e.line << ": " << e.text << "\n";
    if (!parsed.errors.empty()) return 1;
    std::vector<std::uint8_t> image;
    std::string error;
    if (!msgc::buildCatalogue(parsed.catalogue, image, error)) {
        std::cerr << source.string() << ": " << error << "\n";
        return 1;
    }
    // Chosen only now because the default may come from the @catalogue line, which is known after
    // parsing.
    if (output.empty()) output = defaultOutput(source, parsed.catalogue);
    if (!writeAll(output, image)) {
        std::cerr << "msgc: cannot write " << output.string() << "\n";
        return 1;
    }
    return 0;
}

// Prints whatever could be read even from a damaged file. The source goes to standard output and
// the problems to standard error, so redirecting the output captures source text alone, and the
// exit code 1 still tells of the damage.
int dump(const std::filesystem::path& file) {
    std::string bytes;
    if (!readAll(file, bytes)) {
        std::cerr << "msgc: cannot read " << file.string() << "\n";
        return 1;
    }
    msgc::ReadCatalogue read =
        msgc::readCatalogue(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // readCatalogue sets no name, so the file's own name is used, without its directory.
    read.catalogue.name = file.filename().string();
    std::cout << msgc::formatMessageSource(read.catalogue);
    for (const std::string& problem : read.problems)
        std::cerr << file.string() << ": " << problem << "\n";
    return read.problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is recognised only as the sole argument; beside others it falls through to the loop
    // below and counts as a bad command line.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (args.size() == 2 && args[0] == "--dump") return dump(args[1]);
    std::filesystem::path output, source;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The argument after -o is taken as the output even if it starts with a dash, and a later
        // -o replaces an earlier one. A trailing -o has no value and drops to the next branch as
        // an error.
        if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            // An empty source stands for every kind of bad command line, so the single check after
            // the loop covers an unknown option, a second source and no source at all.
            source.clear();
            break;
        } else if (source.empty()) {
            source = args[i];
        } else {
            source.clear();
            break;
        }
    }
    if (source.empty()) {
        std::cerr << kUsage;
        // Code 2 is for the command line; failures while reading, compiling or writing give 1.
        return 2;
    }
    return compile(source, output);
}
