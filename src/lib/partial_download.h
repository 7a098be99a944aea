#pragma once
// A download on its way into the download folder. The engine writes it under a hidden
// temporary name in that same folder; only a whole file is moved to its own name, in
// one step and without replacing anything, so a file of that name is always whole and
// a failed, cancelled or abandoned download leaves nothing behind.

#include <filesystem>
#include <string>

#include "result.h"

namespace nestwick {

class PartialDownload {
 public:
  // A fresh temporary name in `folder`, which is created when missing. Nothing is
  // written yet: the engine creates the file.
  static Result<PartialDownload> begin(const std::filesystem::path& folder);

  PartialDownload(PartialDownload&& other) noexcept;
  PartialDownload& operator=(PartialDownload&& other) noexcept;
  PartialDownload(const PartialDownload&) = delete;
  PartialDownload& operator=(const PartialDownload&) = delete;
  // Removes the temporary file unless it was committed.
  ~PartialDownload();

  const std::filesystem::path& temporary_path() const { return temporary_; }

  // Moves the written file to `name` in the folder, or to "name (1)", "name (2)", ...
  // when that is taken by anything (a file, a folder, a link). `name` must be a safe
  // name (safe_download_name). Returns the path it now has.
  Result<std::filesystem::path> commit(const std::string& name);

 private:
  PartialDownload(std::filesystem::path folder, std::filesystem::path temporary)
      : folder_(std::move(folder)), temporary_(std::move(temporary)) {}
  void discard() noexcept;

  std::filesystem::path folder_;
  std::filesystem::path temporary_;  // empty once committed or moved from
};

}  // namespace nestwick
