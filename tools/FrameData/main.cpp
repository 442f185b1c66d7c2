// FrameData: plays every attack of both fighters against both and prints
// the frame-data table; with --write it replaces the table in
// Assets/FighterData/README.md; with --probe attacker defender spacing move
// [follow-up delay] it prints the frames one attack (and its follow-up)
// connects on, for tuning. Run from the repository root.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "FrameDataTable.h"

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--probe") == 0) {
    for (int f : FrameData::ConnectionFrames(argv[2], argv[3], std::atoi(argv[4]), argv[5], argc > 6 ? argv[6] : "",
                                             argc > 7 ? std::atoi(argv[7]) : 0))
      std::cout << f << "\n";
    return 0;
  }
  const std::string table = FrameData::FormatTable(FrameData::MeasureAll());
  if (argc < 2 || std::strcmp(argv[1], "--write") != 0) {
    std::cout << table;
    return 0;
  }
  const char* path = "Assets/FighterData/README.md";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const auto begin = readme.find(FrameData::TableBegin);
  const auto end = readme.find(FrameData::TableEnd);
  if (!in || begin == std::string::npos || end == std::string::npos || end < begin) {
    std::cerr << "FrameData: " << path << " has no frame data section to replace.\n";
    return 1;
  }
  const std::string updated =
      readme.substr(0, begin) + FrameData::TableBegin + "\n\n" + table + "\n" + readme.substr(end);
  std::ofstream(path, std::ios::binary) << updated;
  std::cout << "FrameData: wrote the table into " << path << "\n";
  return 0;
}
