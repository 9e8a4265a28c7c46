#pragma once
// Where the game journal is kept: a file beside the settings on the desktop
// (app/JournalFile.h), the browser's own storage in the browser. One journal at a
// time; each operation says whether it worked, and a storage that fails says why once
// on stderr, so the game goes on without a journal rather than stopping.

#include <optional>
#include <string>
#include <string_view>

namespace orchard::app {

class JournalStorage {
 public:
  virtual ~JournalStorage() = default;
  // The journal's text; none when there is no journal.
  virtual std::optional<std::string> Load() = 0;
  // Replaces any journal by one holding `text`, in one step: a stop leaves the old or the new.
  virtual bool Begin(std::string_view text) = 0;
  // Adds `text` at the end and makes it durable before returning.
  virtual bool Append(std::string_view text) = 0;
  // The game is over: the journal goes, in one step.
  virtual void Remove() = 0;
  // Moves the journal where it is never read again; the name it got there, empty when it could not.
  virtual std::string SetAside() = 0;
};

}  // namespace orchard::app
