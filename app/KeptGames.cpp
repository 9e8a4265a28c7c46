/*
 * Pairs each board's storage with an in-memory map: the constructor fills the map, Find and Scores
 * read only it, and Keep and Drop change both.
 */
#include "app/KeptGames.h"

#include "app/JournalKeeper.h"

namespace orchard::app {

KeptGames::KeptGames(Storages storages, const std::string& version, double fps) : storages_(std::move(storages)) {
  for (const auto& [board, storage] : storages_) {
    std::optional<Journal> journal = UnfinishedGame(*storage, version, "the unfinished game on " + board);
    if (!journal || journal->header.scene != board || journal->header.fps != fps) continue;
    // Loaded again because the parsed journal's text stops at its last mark, before the score
    // line.
    const std::int32_t score = ScoreLeftWith(*storage->Load());
    games_.insert_or_assign(board, Kept{std::move(*journal), score});
  }
}

bool KeptGames::Keep(const std::string& board, const std::string& journal, std::int32_t score) {
  const auto storage = storages_.find(board);
  if (storage == storages_.end()) return false;
  Journal parsed = ParseJournal(journal);
  // Stored before the map changes, so a failed write leaves the earlier game findable.
  if (!parsed.error.empty() || !storage->second->Begin(journal + JournalLeftLine(score))) return false;
  games_.insert_or_assign(board, Kept{std::move(parsed), score});
  return true;
}

const Journal* KeptGames::Find(const std::string& board) const {
  const auto it = games_.find(board);
  // Points into the map: Keep on this board overwrites the journal, Drop destroys it.
  return it == games_.end() ? nullptr : &it->second.journal;
}

void KeptGames::Drop(const std::string& board) {
  // A journal skipped for its frame rate isn't in the map, so its storage stays untouched.
  if (games_.erase(board) == 0) return;
  storages_.at(board)->Remove();
}

std::map<std::string, std::int32_t> KeptGames::Scores() const {
  std::map<std::string, std::int32_t> scores;
  for (const auto& [board, kept] : games_) scores[board] = kept.score;
  return scores;
}

}  // namespace orchard::app
