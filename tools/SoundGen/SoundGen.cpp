// SoundGen: writes every media file, "Init.bnk", "Main.bnk" and
// "Wwise_IDs.h" into the bank folder. The same tables give the same bytes.
//
//   SoundGen [bank folder]    (default: Assets/Audio/Banks, from the repository root)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "Content.h"
#include "SoundKit/SoundKit.h"

namespace {

using namespace SoundGen;

// Binary mode keeps line ends the same on every platform, and trunc replaces an older file. A file
// that cannot be opened leaves the stream failed, which gives false.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Always eight digits, with leading zeros, as in 0x0EFA12B1; with the prefix and the closing zero
// that is 11 of the 16 bytes.
std::string Hex(std::uint32_t id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", id);
  return buf;
}

std::string MainBankText() {
  std::ostringstream out;
  out << "# Main.bnk: the game's events. Written by tools/SoundGen; change its tables\n"
         "# and run it again rather than editing this file.\n";
  for (const BankSoundEvent& e : AllEvents()) {
    out << '\n';
    // An event without a name is written by identifier. The first row of the table becomes "event
    // Play_Menu_Move  # a menu selection moves", with its action indented on the next line.
    if (e.name.empty()) {
      out << "event id=" << Hex(e.id);
    } else {
      out << "event " << e.name;
    }
    if (!e.comment.empty()) out << "  # " << e.comment;
    out << '\n';
    for (const std::string& a : e.actions) out << "  " << a << '\n';
  }
  out << "\n# The bank's last line: without it the game reports the file as cut short.\nend\n";
  return out.str();
}

// The named events in the form the editor's sound window reads: one
// "AkUniqueID" line per event inside the EVENTS namespace.
std::string IdHeaderText() {
  std::ostringstream out;
  out << "// Sound bank identifiers: each named event of Main.bnk with the identifier\n"
         "// its name hashes to. Written by tools/SoundGen.\n"
         "#pragma once\n\n"
         "namespace SoundBankIds {\n"
         "using AkUniqueID = unsigned int;\n"
         "namespace EVENTS {\n";
  for (const BankSoundEvent& e : AllEvents())
    if (!e.name.empty())
      out << "static const AkUniqueID " << e.name << " = " << SoundKit::Engine::GetIDFromString(e.name) << "U;\n";
  out << "}  // namespace EVENTS\n"
         "}  // namespace SoundBankIds\n";
  return out.str();
}

// The tables must agree with each other before anything is written.
bool Check() {
  bool ok = true;
  std::set<std::string> media;
  for (const SoundRecipe& m : AllMedia()) media.insert(m.file);
  std::set<std::uint32_t> ids;
  for (const BankSoundEvent& e : AllEvents()) {
    // Names are hashed first, so one set also catches a bare identifier that equals the hash of a
    // name.
    const std::uint32_t id = e.name.empty() ? e.id : SoundKit::Engine::GetIDFromString(e.name);
    if (!ids.insert(id).second) {
      std::cerr << "SoundGen: identifier " << id << " is used twice (" << (e.name.empty() ? Hex(e.id) : e.name)
                << ")\n";
      // The check goes on after an error, so one run reports every clash.
      ok = false;
    }
    for (const std::string& a : e.actions) {
      std::istringstream words(a);
      std::string verb, target;
      words >> verb >> target;
      // Stop lines carry the path behind "media=", six characters that are cut off here. "stop
      // bus=music" names no file and passes the test below.
      if (target.rfind("media=", 0) == 0) target = target.substr(6);
      if ((verb == "play" || target.rfind("Media/", 0) == 0) && !media.count(target)) {
        std::cerr << "SoundGen: \"" << a << "\" names no media file SoundGen makes\n";
        ok = false;
      }
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "Assets/Audio/Banks";
  // Comes before the folder is created, so tables that disagree leave the old banks untouched.
  if (!Check()) return 1;
  std::error_code ec;
  // The error code is not looked at here: without the folder, the first WriteWav fails and reports
  // the path.
  std::filesystem::create_directories(folder / "Media", ec);
  std::uintmax_t bytes = 0;
  for (const SoundRecipe& m : AllMedia()) {
    const std::filesystem::path path = folder / m.file;
    // The sound is made, written and dropped before the next, so only one is in memory at a time.
    if (!WriteWav(path.string(), m.make())) {
      std::cerr << "SoundGen: cannot write " << path << '\n';
      return 1;
    }
    bytes += std::filesystem::file_size(path, ec);
  }
  // The texts are written after all media files, and the first failure skips the rest.
  if (!WriteText(folder / "Init.bnk", InitBankText()) || !WriteText(folder / "Main.bnk", MainBankText()) ||
      !WriteText(folder / "Wwise_IDs.h", IdHeaderText())) {
    std::cerr << "SoundGen: cannot write the banks into " << folder << '\n';
    return 1;
  }
  std::cout << "SoundGen: " << AllMedia().size() << " media files (" << bytes / 1024 << " KiB), " << AllEvents().size()
            << " events, into " << folder.string() << '\n';
  return 0;
}
