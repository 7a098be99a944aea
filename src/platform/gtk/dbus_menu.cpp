/*
 * Serves a flat menu over D-Bus, so that a host process can read it, draw it and report clicks.
 * The constructor parses the interface description and registers the object; from then on GDBus
 * routes calls to on_method_call, which checks ids, builds replies from items_ and passes clicks
 * on to the handler set with on_chosen. set_items swaps the list, raises the revision and signals
 * the change, which tells hosts to fetch the layout anew. Ids are positions: 0 is the root and id
 * n is items_[n - 1], so an id has to pass known() before it indexes the list.
 */
#include "dbus_menu.h"

#include <stdexcept>
#include <string_view>

#include "gobject_ptr.h"

namespace nestwick::gtk {
namespace {

constexpr const char* kInterface = "com.canonical.dbusmenu";

// GDBus checks incoming arguments against these signatures before on_method_call runs, so the
// g_variant_get formats there have to change together with them. The constructor registers
// interfaces[0], so the node holds a single interface.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg type="i" name="parentId" direction="in"/>
      <arg type="i" name="recursionDepth" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="u" name="revision" direction="out"/>
      <arg type="(ia{sv}av)" name="layout" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="a(ia{sv})" name="properties" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="name" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Event">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="eventId" direction="in"/>
      <arg type="v" name="data" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg type="a(isvu)" name="events" direction="in"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg type="i" name="id" direction="in"/>
      <arg type="b" name="needUpdate" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="ai" name="updatesNeeded" direction="out"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg type="a(ia{sv})" name="updatedProps"/>
      <arg type="a(ias)" name="removedProps"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg type="u" name="revision"/>
      <arg type="i" name="parent"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg type="i" name="id"/>
      <arg type="u" name="timestamp"/>
    </signal>
  </interface>
</node>)xml";

// In dbusmenu labels "_" marks the mnemonic; a literal one is doubled.
std::string menu_label(std::string_view text) {
  // Example: "save_as" becomes "save__as", which a host shows with one underscore and no mnemonic.
  std::string label;
  for (const char c : text) {
    label += c;
    if (c == '_') label += '_';
  }
  return label;
}

// A null or empty filter selects every property; otherwise the name has to match one entry
// exactly.
bool wanted(GVariant* names, const char* name) {
  if (names == nullptr || g_variant_n_children(names) == 0) return true;
  GVariantIter iter;
  g_variant_iter_init(&iter, names);
  // "&s" borrows the string from `names`, so nothing has to be freed, even on the early return.
  const gchar* candidate = nullptr;
  while (g_variant_iter_next(&iter, "&s", &candidate)) {
    if (g_strcmp0(candidate, name) == 0) return true;
  }
  return false;
}

// The element type is given outright because an array without children has none to infer it from.
GVariant* empty_int_array() { return g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0); }

// Replying uses up the invocation, so callers return straight after this.
void return_unknown_id(GDBusMethodInvocation* invocation, int id) {
  g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "no menu item %d", id);
}

}  // namespace

DbusMenu::DbusMenu(GDBusConnection* connection, std::string object_path)
    : connection_(connection), object_path_(std::move(object_path)) {
  GError* raw_error = nullptr;
  node_.reset(g_dbus_node_info_new_for_xml(kIntrospection, &raw_error));
  GErrorPtr error(raw_error);
  if (!node_) throw std::runtime_error(std::string("the tray menu interface is invalid: ") + error->message);
  static const GDBusInterfaceVTable vtable{&DbusMenu::on_method_call, &DbusMenu::on_get_property, nullptr, {}};
  // `this` goes along as user data and comes back as `self` in the callbacks, so the registration
  // must not outlive the object.
  registration_ = g_dbus_connection_register_object(connection_, object_path_.c_str(), node_->interfaces[0], &vtable,
                                                    this, nullptr, &raw_error);
  error.reset(raw_error);
  if (registration_ == 0) throw std::runtime_error(std::string("the tray menu could not be exported: ") + error->message);
}

DbusMenu::~DbusMenu() { g_dbus_connection_unregister_object(connection_, registration_); }

void DbusMenu::set_items(std::vector<MenuItemSpec> items) {
  // The list and the revision change before the signal goes out, so a host that answers it with
  // GetLayout gets the new items under the announced number. The counter starts at 1, so the first
  // call announces revision 2.
  items_ = std::move(items);
  ++revision_;
  // No destination means a broadcast; parent 0 marks the whole menu as changed.
  g_dbus_connection_emit_signal(connection_, nullptr, object_path_.c_str(), kInterface, "LayoutUpdated",
                                g_variant_new("(ui)", revision_, 0), nullptr);
}

// Precondition: known(id), since the index below is not checked. The result is a floating
// reference that the enclosing variant takes over; a caller that keeps it has to sink it.
GVariant* DbusMenu::properties(int id, GVariant* names) const {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
  if (id == 0) {
    if (wanted(names, "children-display")) g_variant_builder_add(&builder, "{sv}", "children-display", g_variant_new_string("submenu"));
  } else {
    const MenuItemSpec& item = items_[static_cast<std::size_t>(id) - 1];
    if (wanted(names, "label")) {
      g_variant_builder_add(&builder, "{sv}", "label", g_variant_new_string(menu_label(item.text).c_str()));
    }
    if (wanted(names, "enabled")) g_variant_builder_add(&builder, "{sv}", "enabled", g_variant_new_boolean(item.enabled));
    if (wanted(names, "visible")) g_variant_builder_add(&builder, "{sv}", "visible", g_variant_new_boolean(TRUE));
  }
  return g_variant_builder_end(&builder);
}

// Calls itself once per item. Example with two items: layout(0, 1) adds children 1 and 2, which
// get depth 0 and no children of their own; layout(0, 0) yields the root alone; -1 counts as
// unlimited because only 0 stops the descent.
GVariant* DbusMenu::layout(int id, int depth, GVariant* names) const {
  GVariantBuilder children;
  g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
  if (id == 0 && depth != 0) {
    for (std::size_t child = 1; child <= items_.size(); ++child) {
      g_variant_builder_add(&children, "v", layout(static_cast<int>(child), depth - 1, names));
    }
  }
  return g_variant_new("(i@a{sv}@av)", id, properties(id, names), g_variant_builder_end(&children));
}

// The root passes known() but has no item behind it, hence the separate test. Clicks on disabled
// items are dropped silently, as are all clicks while no handler is set.
void DbusMenu::clicked(int id) const {
  if (id <= 0 || !known(id)) return;
  const MenuItemSpec& item = items_[static_cast<std::size_t>(id) - 1];
  if (item.enabled && on_chosen_) on_chosen_(item.id);
}

void DbusMenu::on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method_name,
                              GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
  const auto* menu = static_cast<const DbusMenu*>(self);
  const std::string_view method = method_name;
  if (method == "GetLayout") {
    gint32 parent = 0;
    gint32 depth = 0;
    GVariant* raw_names = nullptr;
    g_variant_get(parameters, "(ii@as)", &parent, &depth, &raw_names);
    // "@as" hands out a reference of our own, which this pointer releases on either way out.
    const GVariantPtr names(raw_names);
    if (!menu->known(parent)) return return_unknown_id(invocation, parent);
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(u@(ia{sv}av))", menu->revision_, menu->layout(parent, depth, names.get())));
  } else if (method == "GetGroupProperties") {
    GVariant* raw_ids = nullptr;
    GVariant* raw_names = nullptr;
    g_variant_get(parameters, "(@ai@as)", &raw_ids, &raw_names);
    const GVariantPtr ids(raw_ids);
    const GVariantPtr names(raw_names);
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ia{sv})"));
    std::vector<gint32> chosen;
    GVariantIter iter;
    g_variant_iter_init(&iter, ids.get());
    for (gint32 id = 0; g_variant_iter_next(&iter, "i", &id);) chosen.push_back(id);
    // An empty id list asks for all items; with three items that gives 1, 2 and 3, without the
    // root.
    if (chosen.empty()) {
      for (std::size_t id = 1; id <= menu->items_.size(); ++id) chosen.push_back(static_cast<gint32>(id));
    }
    for (const gint32 id : chosen) {
      // Unknown ids are left out rather than failing the whole request.
      if (menu->known(id)) g_variant_builder_add(&builder, "(i@a{sv})", id, menu->properties(id, names.get()));
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(a(ia{sv}))", &builder));
  } else if (method == "GetProperty") {
    gint32 id = 0;
    const gchar* name = nullptr;
    g_variant_get(parameters, "(i&s)", &id, &name);
    if (!menu->known(id)) return return_unknown_id(invocation, id);
    // Built without a filter and then searched, so a name the item lacks shows up as a failed
    // lookup. Sinking the floating result makes it ours to release.
    const GVariantPtr all(g_variant_ref_sink(menu->properties(id, nullptr)));
    GVariant* value = g_variant_lookup_value(all.get(), name, nullptr);
    if (value == nullptr) {
      return g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                                   "menu item %d has no property %s", id, name);
    }
    // The lookup returned a full reference and the tuple adds its own, so ours is released
    // afterwards.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
    g_variant_unref(value);
  } else if (method == "Event") {
    gint32 id = 0;
    const gchar* event = nullptr;
    GVariant* raw_data = nullptr;
    guint32 timestamp = 0;
    g_variant_get(parameters, "(i&s@vu)", &id, &event, &raw_data, &timestamp);
    const GVariantPtr data(raw_data);
    if (!menu->known(id)) return return_unknown_id(invocation, id);
    // Worked out before the reply, because `event` points into the call's parameters and replying
    // gives the invocation away.
    const bool click = g_strcmp0(event, "clicked") == 0;
    // Answered first: a chosen "quit" ends the event loop.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    if (click) menu->clicked(id);
  } else if (method == "EventGroup") {
    GVariant* raw_events = nullptr;
    g_variant_get(parameters, "(@a(isvu))", &raw_events);
    const GVariantPtr events(raw_events);
    GVariantBuilder errors;
    g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
    // Clicks are collected and run after the reply, for the same reason as in Event. With two
    // items, clicks on 1 and 9 give idErrors [9] and a single clicked(1).
    std::vector<gint32> clicks;
    GVariantIter iter;
    g_variant_iter_init(&iter, events.get());
    gint32 id = 0;
    const gchar* event = nullptr;
    GVariant* data = nullptr;
    guint32 timestamp = 0;
    while (g_variant_iter_next(&iter, "(i&s@vu)", &id, &event, &data, &timestamp)) {
      // The data is not used, but "@v" handed out a reference that has to be released.
      g_variant_unref(data);
      if (!menu->known(id)) {
        g_variant_builder_add(&errors, "i", id);
      } else if (g_strcmp0(event, "clicked") == 0) {
        clicks.push_back(id);
      }
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ai)", &errors));
    for (const gint32 clicked_id : clicks) menu->clicked(clicked_id);
  } else if (method == "AboutToShow") {
    // FALSE: no refresh is needed before showing, since set_items already announces changes.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
  } else if (method == "AboutToShowGroup") {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(@ai@ai)", empty_int_array(), empty_int_array()));
  } else {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, "no method %s",
                                          method_name);
  }
}

// Returns a new value for GDBus to take over, or null with `error` set, which GDBus sends as an
// error reply.
GVariant* DbusMenu::on_get_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                    const gchar* property_name, GError** error, gpointer) {
  const std::string_view property = property_name;
  if (property == "Version") return g_variant_new_uint32(3);
  if (property == "TextDirection") return g_variant_new_string("ltr");
  if (property == "Status") return g_variant_new_string("normal");
  if (property == "IconThemePath") return g_variant_new_strv(nullptr, 0);
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", property_name);
  return nullptr;
}

}  // namespace nestwick::gtk
