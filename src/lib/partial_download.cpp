#include "partial_download.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include "download_folder.h"
#include "download_name.h"

namespace nestwick {
namespace {

// Enough for every copy a user keeps of one file; past it something is wrong.
constexpr unsigned kMaxNumberedNames = 10000;

std::string temporary_name() {
  std::random_device source;
  char name[64];
  std::snprintf(name, sizeof name, ".nestwick-download-%08x%08x.part", source(), source());
  return name;
}

enum class Move { moved, taken, failed };

// Moves without ever replacing `to`: atomically where the file system can, else by a
// hard link (which fails when `to` exists), else by a check and a rename (file systems
// with neither, such as FAT, where another writer could slip in between).
Move move_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Move::moved;
  if (errno == EEXIST) return Move::taken;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Move::failed;
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return Move::moved;
  }
  if (errno == EEXIST) return Move::taken;
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return Move::failed;
  std::error_code ignored;
  if (std::filesystem::symlink_status(to, ignored).type() != std::filesystem::file_type::not_found) return Move::taken;
  return ::rename(from.c_str(), to.c_str()) == 0 ? Move::moved : Move::failed;
}

}  // namespace

Result<PartialDownload> PartialDownload::begin(const std::filesystem::path& folder) {
  if (auto ready = ensure_download_folder(folder); !ready) return Failure{ready.error()};
  return PartialDownload(folder, folder / temporary_name());
}

PartialDownload::PartialDownload(PartialDownload&& other) noexcept
    : folder_(std::move(other.folder_)), temporary_(std::exchange(other.temporary_, {})) {}

PartialDownload& PartialDownload::operator=(PartialDownload&& other) noexcept {
  if (this != &other) {
    discard();
    folder_ = std::move(other.folder_);
    temporary_ = std::exchange(other.temporary_, {});
  }
  return *this;
}

PartialDownload::~PartialDownload() { discard(); }

void PartialDownload::discard() noexcept {
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  temporary_.clear();
}

Result<std::filesystem::path> PartialDownload::commit(const std::string& name) {
  if (temporary_.empty()) return Failure{"the download has no file"};
  for (unsigned n = 0; n < kMaxNumberedNames; ++n) {
    std::filesystem::path target = folder_ / numbered_download_name(name, n);
    switch (move_without_replacing(temporary_, target)) {
      case Move::moved:
        temporary_.clear();
        return target;
      case Move::taken:
        continue;
      case Move::failed:
        return Failure{std::string("the file could not be saved: ") + std::strerror(errno)};
    }
  }
  return Failure{"the file could not be saved: every name for it is taken"};
}

}  // namespace nestwick
