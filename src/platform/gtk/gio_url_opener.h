#pragma once
// Opens addresses with the desktop's default handler for their scheme.

#include "platform.h"

namespace nestwick::gtk {

class GioUrlOpener final : public UrlOpener {
 public:
  void open(const std::string& address) override;
};

}  // namespace nestwick::gtk
