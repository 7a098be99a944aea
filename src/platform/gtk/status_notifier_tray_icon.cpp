/*
 * Shows a tray icon by exporting an object on the session bus that the desktop's panel reads and
 * calls. A short blocking probe decides whether a panel is there to draw it; after that the work
 * is driven by GDBus callbacks. The constructor exports the object, then asks for a bus name and
 * watches for the watcher; once both are present the item is registered, and again each time
 * either returns. Panel calls arrive in on_method_call(), which opens the popup or passes a click
 * to the tray handler, while choices from either form of the menu meet in chosen().
 */
#include "status_notifier_tray_icon.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "tray_image.h"

namespace nestwick::gtk {
namespace {

constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kItemPath = "/StatusNotifierItem";
// Used twice: as the path handed to the exported menu and as the value of the Menu property. The
// two must agree, or the host looks for the menu in the wrong place.
constexpr const char* kMenuPath = "/MenuBar";
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
// Applies to each blocking call on its own, so the two-step probe can hold up its caller for about
// two seconds.
constexpr gint kProbeTimeoutMs = 1000;

// GDBus checks incoming calls against this description before it invokes the callbacks. A property
// or method added here needs a branch in on_get_property() or on_method_call(), and the value
// returned must have the type written here.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="Activate">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="SecondaryActivate">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="Scroll">
      <arg name="delta" type="i" direction="in"/>
      <arg name="orientation" type="s" direction="in"/>
    </method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus">
      <arg name="status" type="s"/>
    </signal>
  </interface>
</node>)xml";

// The session bus when one is running. GIO would otherwise start one ("autolaunch"),
// which outlives the program.
GObjectPtr<GDBusConnection> running_session_bus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Without an address, a socket named `bus` in the runtime directory also counts as a running
  // bus. The error_code overload keeps exists() from throwing; a path that cannot be examined
  // counts as missing.
  if (address == nullptr || *address == '\0') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    if (runtime == nullptr || !std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored)) return nullptr;
  }
  GError* raw_error = nullptr;
  GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw_error));
  GErrorPtr error(raw_error);
  if (!bus) return nullptr;
  // The connection is shared (notifications use it too): losing the bus must not end us.
  g_dbus_connection_set_exit_on_close(bus.get(), FALSE);
  return bus;
}

// One blocking call. Returns null on failure of whatever kind, timeout and wrong reply type
// included, and drops the error text, so callers see only "no answer". GIO checks the reply
// against `reply_type`, which lets callers unpack it with the matching format string. A floating
// `parameters` is consumed.
GVariantPtr call(GDBusConnection* bus, const char* destination, const char* path, const char* interface,
                 const char* method, GVariant* parameters, const GVariantType* reply_type) {
  GError* raw_error = nullptr;
  // Without NO_AUTO_START, merely asking could make the bus launch a service for the name.
  GVariantPtr reply(g_dbus_connection_call_sync(bus, destination, path, interface, method, parameters, reply_type,
                                                G_DBUS_CALL_FLAGS_NO_AUTO_START, kProbeTimeoutMs, nullptr, &raw_error));
  GErrorPtr error(raw_error);
  return reply;
}

// A watcher owns its name, and a host (the panel that draws the items) has registered
// with it; without a host an item would be invisible and the XEmbed icon does better.
bool status_notifier_host_present(GDBusConnection* bus) {
  const auto owned = call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "NameHasOwner", g_variant_new("(s)", kWatcherName), G_VARIANT_TYPE("(b)"));
  gboolean has_owner = FALSE;
  // No answer from the bus itself means no tray here, unlike the second question below, where
  // silence counts as yes.
  if (!owned) return false;
  g_variant_get(owned.get(), "(b)", &has_owner);
  if (!has_owner) return false;
  const auto hosted = call(bus, kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", kWatcherName, "IsStatusNotifierHostRegistered"),
                           G_VARIANT_TYPE("(v)"));
  // A watcher that cannot say is taken at its word that someone shows its items.
  if (!hosted) return true;
  GVariant* raw_value = nullptr;
  g_variant_get(hosted.get(), "(v)", &raw_value);
  // Unpacking "v" hands over a new reference, which this pointer releases.
  const GVariantPtr value(raw_value);
  // The type test comes first because reading a boolean from a variant of another type is an error
  // in GLib. A value that is not a boolean counts as yes, like a missing answer.
  return !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN) || g_variant_get_boolean(value.get());
}

// IconPixmap: the image in a few panel sizes, each ARGB32 in network byte order.
GVariant* icon_pixmaps(const RgbaImage& image) {
  const auto source = tray_pixbuf(image);
  GVariantBuilder pixmaps;
  g_variant_builder_init(&pixmaps, G_VARIANT_TYPE("a(iiay)"));
  for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
    const GObjectPtr<GdkPixbuf> scaled(gdk_pixbuf_scale_simple(source.get(), size, size, GDK_INTERP_HYPER));
    // The loop below reads a fourth byte per pixel as alpha, so an image without that channel
    // cannot be used.
    if (!scaled || gdk_pixbuf_get_n_channels(scaled.get()) != 4) continue;
    const guchar* pixels = gdk_pixbuf_read_pixels(scaled.get());
    const int stride = gdk_pixbuf_get_rowstride(scaled.get());
    std::vector<guchar> argb;
    argb.reserve(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Rows are found through the stride because a pixbuf may pad them beyond size * 4 bytes.
        const guchar* rgba = pixels + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
        // Moves alpha to the front: the bytes 11 22 33 FF (red, green, blue, alpha) become FF 11
        // 22 33. Written byte by byte, the order is the same on little- and big-endian machines.
        argb.insert(argb.end(), {rgba[3], rgba[0], rgba[1], rgba[2]});
      }
    }
    // The array constructor copies the bytes, so `argb` may go at the end of the round. A 16 by 16
    // image takes 1024 bytes, one of 128 by 128 takes 65536.
    g_variant_builder_add(&pixmaps, "(ii@ay)", size, size,
                          g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1));
  }
  return g_variant_builder_end(&pixmaps);
}

// An empty array still needs its element type spelled out, since there is no element to take it
// from.
GVariant* no_pixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

}  // namespace

// Two outcomes other than success: nullptr when no bus or host is found, and an exception from the
// constructor when the host is there but the export fails. A caller that falls back on nullptr has
// to deal with the second as well.
std::unique_ptr<StatusNotifierTrayIcon> StatusNotifierTrayIcon::create_if_hosted(const TrayIdentity& identity) {
  auto bus = running_session_bus();
  if (!bus || !status_notifier_host_present(bus.get())) return nullptr;
  return std::make_unique<StatusNotifierTrayIcon>(identity, std::move(bus));
}

// The pixmaps are rendered once and kept. Sinking the floating variant makes this object an owner,
// so every later read of the property can share it. The bus name carries the process id, which
// keeps two running programs apart: process 4321 asks for org.kde.StatusNotifierItem-4321-1.
StatusNotifierTrayIcon::StatusNotifierTrayIcon(const TrayIdentity& identity, GObjectPtr<GDBusConnection> bus)
    : id_(identity.id),
      title_(identity.tooltip),
      bus_(std::move(bus)),
      cancellable_(g_cancellable_new()),
      icon_pixmaps_(g_variant_ref_sink(icon_pixmaps(identity.icon))),
      bus_name_("org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1") {
  menu_ = std::make_unique<DbusMenu>(bus_.get(), kMenuPath);
  menu_->on_chosen([this](std::string_view item_id) { chosen(item_id); });

  GError* raw_error = nullptr;
  node_.reset(g_dbus_node_info_new_for_xml(kIntrospection, &raw_error));
  GErrorPtr error(raw_error);
  if (!node_) throw std::runtime_error(std::string("the tray item interface is invalid: ") + error->message);
  // The setter slot is null because every property in the description is read-only.
  static const GDBusInterfaceVTable vtable{&StatusNotifierTrayIcon::on_method_call,
                                           &StatusNotifierTrayIcon::on_get_property, nullptr, {}};
  // The object is exported before the name is requested, so whoever sees the name appear finds the
  // item already there.
  registration_ = g_dbus_connection_register_object(bus_.get(), kItemPath, node_->interfaces[0], &vtable, this,
                                                    nullptr, &raw_error);
  error.reset(raw_error);
  // A constructor that throws never reaches its destructor. Both throws come before the name and
  // the watch exist, which hold a raw `this`; a throw added further down would have to give those
  // up itself.
  if (registration_ == 0) throw std::runtime_error(std::string("the tray item could not be exported: ") + error->message);

  name_owner_ = g_bus_own_name_on_connection(bus_.get(), bus_name_.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE,
                                             &StatusNotifierTrayIcon::on_name_acquired,
                                             &StatusNotifierTrayIcon::on_name_lost, this, nullptr);
  // Needed although the probe has just seen a watcher: the watch reports one that is already
  // running as well as later exits and returns, and registration waits for that report.
  watcher_watch_ = g_bus_watch_name_on_connection(bus_.get(), kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                                  &StatusNotifierTrayIcon::on_watcher_appeared,
                                                  &StatusNotifierTrayIcon::on_watcher_vanished, this, nullptr);
}

// Cancelling makes a registration still in flight finish as cancelled; its callback may run after
// this object is gone and therefore does not use its user data. The other three steps end the
// callbacks that do receive `this`, before the members they use are destroyed.
StatusNotifierTrayIcon::~StatusNotifierTrayIcon() {
  g_cancellable_cancel(cancellable_.get());
  if (watcher_watch_ != 0) g_bus_unwatch_name(watcher_watch_);
  if (name_owner_ != 0) g_bus_unown_name(name_owner_);
  if (registration_ != 0) g_dbus_connection_unregister_object(bus_.get(), registration_);
}

// The same items are kept in two forms: a GTK popup for when the host calls ContextMenu or
// Activate, and the bus menu for a host that draws the menu itself. Both must be updated together,
// or the user sees different menus depending on the panel. Until the first call there is no popup.
void StatusNotifierTrayIcon::set_menu(const std::vector<MenuItemSpec>& items) {
  popup_ = std::make_unique<GtkTrayMenu>(items, [this](std::string_view item_id) { chosen(item_id); });
  menu_->set_items(items);
}

void StatusNotifierTrayIcon::deliver(const TrayEvent& event) {
  if (tray_handler_) tray_handler_(event);
}

void StatusNotifierTrayIcon::chosen(std::string_view item_id) {
  if (menu_handler_) menu_handler_(item_id);
}

// The name and the watcher are reported in no fixed order, so both callbacks come here and the
// later one gets through. If the name arrives first, the call returns at the watcher test, and
// on_watcher_appeared() then sends the registration. After a panel restart the name is still
// owned, so the watcher's return alone is enough.
void StatusNotifierTrayIcon::register_when_ready() {
  if (!name_owned_ || !watcher_present_) return;
  // Asynchronous, so a slow watcher does not block the main loop; -1 selects the default D-Bus
  // timeout.
  g_dbus_connection_call(bus_.get(), kWatcherName, kWatcherPath, kWatcherName, "RegisterStatusNotifierItem",
                         g_variant_new("(s)", bus_name_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, -1,
                         cancellable_.get(), &StatusNotifierTrayIcon::on_registered, this);
}

void StatusNotifierTrayIcon::on_registered(GObject* bus, GAsyncResult* result, gpointer) {
  GError* raw_error = nullptr;
  const GVariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &raw_error));
  const GErrorPtr error(raw_error);
  // Cancelled: the icon is gone, and so may be the object `self` pointed at.
  if (error && !g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    std::cerr << "[tray] the StatusNotifier watcher refused the tray icon: " << error->message << '\n';
  }
}

void StatusNotifierTrayIcon::on_name_acquired(GDBusConnection*, const gchar*, gpointer self) {
  auto* icon = static_cast<StatusNotifierTrayIcon*>(self);
  icon->name_owned_ = true;
  icon->register_when_ready();
}

void StatusNotifierTrayIcon::on_name_lost(GDBusConnection*, const gchar* name, gpointer self) {
  // Another program holds it, or the bus is gone: the panel shows no icon of ours.
  std::cerr << "[tray] the tray icon has no bus name " << (name != nullptr ? name : "") << '\n';
  // Keeps a returning watcher from triggering a registration under a name we do not hold.
  // Acquiring the name later sets the flag again and registers.
  static_cast<StatusNotifierTrayIcon*>(self)->name_owned_ = false;
}

void StatusNotifierTrayIcon::on_watcher_appeared(GDBusConnection*, const gchar*, const gchar*, gpointer self) {
  auto* icon = static_cast<StatusNotifierTrayIcon*>(self);
  icon->watcher_present_ = true;
  icon->register_when_ready();
}

void StatusNotifierTrayIcon::on_watcher_vanished(GDBusConnection*, const gchar*, gpointer self) {
  // Clearing the flag sends nothing; it makes register_when_ready() wait for the next watcher.
  static_cast<StatusNotifierTrayIcon*>(self)->watcher_present_ = false;
}

// Every path must answer the invocation exactly once, or the caller waits until its timeout.
// Scroll is accepted and answered but has no effect, so hosts that send it get no error.
void StatusNotifierTrayIcon::on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                            const gchar* method_name, GVariant* parameters,
                                            GDBusMethodInvocation* invocation, gpointer self) {
  auto* icon = static_cast<StatusNotifierTrayIcon*>(self);
  const std::string_view method = method_name;
  gint32 x = 0;
  gint32 y = 0;
  if (method == "Activate" || method == "SecondaryActivate" || method == "ContextMenu") {
    // The format can be relied on because GDBus has already matched the arguments against the
    // introspection data.
    g_variant_get(parameters, "(ii)", &x, &y);
  } else if (method != "Scroll") {
    return g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD,
                                                 "no method %s", method_name);
  }
  // Answered before acting: revealing the window or quitting must not keep the host waiting.
  g_dbus_method_invocation_return_value(invocation, nullptr);
  // With the left-click option on, Activate opens the popup and delivers no click; with it off, it
  // delivers a left click and opens nothing. SecondaryActivate is a middle click in both cases.
  const bool opens_menu = method == "ContextMenu" || (method == "Activate" && icon->menu_on_left_click_);
  if (opens_menu) {
    // Without a menu the request ends here; it is not turned into a click instead.
    if (icon->popup_) icon->popup_->popup_at(x, y);
  } else if (method == "Activate") {
    icon->deliver({TrayEventKind::click, MouseButton::left, ButtonState::released, {x, y}});
  } else if (method == "SecondaryActivate") {
    icon->deliver({TrayEventKind::click, MouseButton::middle, ButtonState::released, {x, y}});
  }
}

// GDBus takes over the returned value: a floating variant is consumed, any other loses one
// reference. Returning null is allowed only with `error` set.
GVariant* StatusNotifierTrayIcon::on_get_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                                  const gchar* property_name, GError** error, gpointer self) {
  const auto* icon = static_cast<const StatusNotifierTrayIcon*>(self);
  const std::string_view property = property_name;
  if (property == "Category") return g_variant_new_string("ApplicationStatus");
  if (property == "Id") return g_variant_new_string(icon->id_.c_str());
  if (property == "Title") return g_variant_new_string(icon->title_.c_str());
  if (property == "Status") return g_variant_new_string("Active");
  if (property == "WindowId") return g_variant_new_int32(0);
  // The extra reference is the one GDBus drops. Without it, the first read would release the
  // cached pixmaps while this object still points at them.
  if (property == "IconPixmap") return g_variant_ref(icon->icon_pixmaps_.get());
  if (property == "IconName" || property == "OverlayIconName" || property == "AttentionIconName" ||
      property == "AttentionMovieName") {
    return g_variant_new_string("");
  }
  if (property == "OverlayIconPixmap" || property == "AttentionIconPixmap") return no_pixmaps();
  if (property == "ToolTip") {
    return g_variant_new("(s@a(iiay)ss)", "", no_pixmaps(), icon->title_.c_str(), "");
  }
  // False tells the host that the item answers Activate and is more than a menu; with true, hosts
  // may open the menu on a left click and no click would be delivered.
  if (property == "ItemIsMenu") return g_variant_new_boolean(FALSE);
  if (property == "Menu") return g_variant_new_object_path(kMenuPath);
  // Each property in the description has a branch above, so this is reached only if the two drift
  // apart.
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", property_name);
  return nullptr;
}

}  // namespace nestwick::gtk
