#pragma once
// Owning references to GObjects and GVariants, released when they go out of scope.

#include <gio/gio.h>

#include <memory>

namespace nestwick::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object != nullptr) g_object_unref(object);
  }
};

template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GVariantUnref {
  void operator()(GVariant* variant) const {
    if (variant != nullptr) g_variant_unref(variant);
  }
};

using GVariantPtr = std::unique_ptr<GVariant, GVariantUnref>;

struct GErrorFree {
  void operator()(GError* error) const {
    if (error != nullptr) g_error_free(error);
  }
};

using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

}  // namespace nestwick::gtk
