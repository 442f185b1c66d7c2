// FrameData: plays every attack of both fighters against both and prints
// the frame-data table; with --write it replaces the table and the balance
// figures in Assets/FighterData/README.md; with --probe attacker defender
// spacing move [follow-up delay] it prints the frames one attack (and its
// follow-up) connects on and which move connected, for tuning; with --balance [rounds] it plays
// scripted players against each other and prints the win rates. Run from
// the repository root.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Balance.h"
#include "CommandLine.h"
#include "FrameDataTable.h"
#include "ReadmeSections.h"

namespace {

int Write(const std::string& table, const std::string& balance) {
  const std::string path = FrameData::ReadmePath;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto withTable =
      in ? FrameData::ReplaceSection(text.str(), FrameData::TableBegin, FrameData::TableEnd, table) : std::nullopt;
  const auto updated =
      withTable ? FrameData::ReplaceSection(*withTable, FrameData::BalanceBegin, FrameData::BalanceEnd, balance)
                : std::nullopt;
  if (!updated) {
    std::cerr << "FrameData: " << path << " has no frame data or balance section to replace.\n";
    return 1;
  }
  // The README is replaced whole: written beside it, then renamed over it.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << *updated;
    if (!out.flush()) {
      std::cerr << "FrameData: could not write " << temporary << ".\n";
      std::remove(temporary.c_str());
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::cerr << "FrameData: could not replace " << path << ": " << error.message() << "\n";
    std::remove(temporary.c_str());
    return 1;
  }
  std::cout << "FrameData: wrote the table and the balance figures into " << path << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto command = FrameData::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!command) {
    std::cerr << FrameData::Usage;
    return 2;
  }
  using Kind = FrameData::Command::Kind;
  if (command->kind == Kind::Probe) {
    const auto connections = FrameData::Probe(command->attacker, command->defender, command->spacing, command->move,
                                              command->followUp, command->delay);
    if (!connections) {
      std::cerr << "FrameData: the " << command->attacker << " has no attack named \"" << command->move << "\""
                << (command->followUp.empty() ? "" : " or \"" + command->followUp + "\"") << ".\n";
      return 1;
    }
    for (const auto& connection : *connections) std::cout << connection.frame << " " << connection.move << "\n";
    return 0;
  }
  const auto rows = FrameData::MeasureAll();
  if (command->kind == Kind::Print) {
    std::cout << FrameData::FormatTable(rows);
    return 0;
  }
  const int rounds = command->kind == Kind::Balance ? command->rounds : FrameData::DefaultBalanceRounds;
  const std::string balance = FrameData::FormatBalance(FrameData::PlayBalance(rows, rounds));
  if (command->kind == Kind::Balance) {
    std::cout << balance;
    return 0;
  }
  return Write(FrameData::FormatTable(rows), balance);
}
