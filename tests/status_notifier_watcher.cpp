// A minimal StatusNotifier watcher for the desktop tests: it owns
// org.kde.StatusNotifierWatcher on the session bus it is started on and prints one line
// per event on standard output:
//   ready                               the name is ours
//   registered <bus name> <object path> an item registered
// With --without-host it says that no host (panel) shows the items.

#include <gio/gio.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// GDBus checks incoming calls against this description, so on_method_call sees only the two
// methods listed here, each with one string argument.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>)xml";

// Shared by the callbacks as their user data. It lives on main's stack and needs no lock, because
// the callbacks run on the main loop's thread. Items are only added, each as bus name and object
// path joined; a repeated registration is listed twice.
struct Watcher {
  bool host = true;
  std::vector<std::string> items;
  GMainLoop* loop = nullptr;
};

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Output to a pipe is buffered in blocks, so without the flush a test waiting for a line would
  // not see it.
  std::fflush(stdout);
}

void on_method_call(GDBusConnection* bus, const gchar* sender, const gchar* object_path, const gchar* interface_name,
                    const gchar* method_name, GVariant* parameters, GDBusMethodInvocation* invocation,
                    gpointer data) {
  auto* watcher = static_cast<Watcher*>(data);
  if (std::string_view(method_name) == "RegisterStatusNotifierItem") {
    const gchar* service = nullptr;
    g_variant_get(parameters, "(&s)", &service);
    // A bus name (object at /StatusNotifierItem), or an object path on the sender.
    const bool path = service[0] == '/';
    // From sender :1.42, the argument /org/example/Item gives :1.42 and that path; the argument
    // org.example.Item gives that name and /StatusNotifierItem.
    const std::string name = path ? sender : service;
    const std::string object = path ? service : "/StatusNotifierItem";
    watcher->items.push_back(name + object);
    // Answering consumes the invocation, so it may be done only once; the early return below keeps
    // the call at the end from answering again.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    g_dbus_connection_emit_signal(bus, nullptr, object_path, interface_name, "StatusNotifierItemRegistered",
                                  g_variant_new("(s)", (name + object).c_str()), nullptr);
    say("registered " + name + " " + object);
    return;
  }
  // RegisterStatusNotifierHost ends here: it is acknowledged, but neither the host flag nor the
  // items change.
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* on_get_property(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property_name,
                          GError** error, gpointer data) {
  const auto* watcher = static_cast<const Watcher*>(data);
  const std::string_view property = property_name;
  if (property == "IsStatusNotifierHostRegistered") return g_variant_new_boolean(watcher->host);
  if (property == "ProtocolVersion") return g_variant_new_int32(0);
  if (property == "RegisteredStatusNotifierItems") {
    GVariantBuilder items;
    // The explicit array type lets an empty list still end as a valid string array.
    g_variant_builder_init(&items, G_VARIANT_TYPE_STRING_ARRAY);
    for (const auto& item : watcher->items) g_variant_builder_add(&items, "s", item.c_str());
    return g_variant_builder_end(&items);
  }
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", property_name);
  return nullptr;
}

void on_name_acquired(GDBusConnection*, const gchar*, gpointer) { say("ready"); }

// Runs when another owner has the name or the connection is gone. Ending the loop makes main
// return 1.
void on_name_lost(GDBusConnection*, const gchar* name, gpointer data) {
  std::fprintf(stderr, "could not own %s\n", name);
  g_main_loop_quit(static_cast<Watcher*>(data)->loop);
}

}  // namespace

int main(int argc, char** argv) {
  Watcher watcher;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--without-host") watcher.host = false;
  }
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "no session bus: %s\n", error->message);
    g_error_free(error);
    return 1;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  static const GDBusInterfaceVTable vtable{&on_method_call, &on_get_property, nullptr, {}};
  // Registered before the name is requested, so a client that sees the name finds the object too.
  // The setter in the table is null because the properties are all read-only.
  g_dbus_connection_register_object(bus, "/StatusNotifierWatcher", node->interfaces[0], &vtable, &watcher, nullptr,
                                    nullptr);
  // The loop must exist before the name is requested, since on_name_lost quits it.
  watcher.loop = g_main_loop_new(nullptr, FALSE);
  const guint owner = g_bus_own_name_on_connection(bus, "org.kde.StatusNotifierWatcher", G_BUS_NAME_OWNER_FLAGS_NONE,
                                                   &on_name_acquired, &on_name_lost, &watcher, nullptr);
  g_main_loop_run(watcher.loop);
  g_bus_unown_name(owner);
  g_main_loop_unref(watcher.loop);
  g_dbus_node_info_unref(node);
  g_object_unref(bus);
  // Only on_name_lost stops the loop, so getting here is a failure; a working watcher runs until
  // it is ended from outside.
  return 1;
}
