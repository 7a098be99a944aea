// The host commands the page may request, one row per command. docs/host-bridge.md lists
// the same rows; a unit test keeps the two in step.

#include "permission_table.h"

namespace nestwick {

namespace {

using K = ArgKind;

// Standard C++ has no arrays of zero elements, so this holds one placeholder that `none` cuts off.
// In the specs below, the three values are the argument's name, its JSON kind and whether a call
// must carry it: the `code` of process.exit, which defaults to 0, has false.
constexpr ArgSpec kNone[] = {{"", K::any, false}};
// A span of length zero over kNone, so a command with this spec lists no arguments. Rows must use
// it and not kNone itself, which would convert to a span of one entry with an empty name.
constexpr std::span<const ArgSpec> none{kNone, 0};

// Used by app.registerListener. notification.registerListener has the same two arguments in its
// own spec, kNotificationListener, so a change to one does not reach the other.
constexpr ArgSpec kListener[] = {{"event", K::string, true}, {"handler", K::integer, true}};
// Shared by app.removeListener and event.unlisten. Unsubscribing names the listener by `eventId`,
// not by the `handler` number that was given when subscribing.
constexpr ArgSpec kListenerId[] = {{"event", K::string, true}, {"eventId", K::integer, true}};
// `payload` may be left out and may be of any JSON kind, so {"event": "ready"} fits as well as the
// same call with a number or an object as payload.
constexpr ArgSpec kEmit[] = {{"event", K::string, true}, {"payload", K::any, false}};
constexpr ArgSpec kEmitTo[] = {{"target", K::string, true}, {"event", K::string, true}, {"payload", K::any, false}};
// `target` is optional here, whereas kEmitTo requires it, so the code behind event.listen has to
// cope with a call that names no target.
constexpr ArgSpec kListen[] = {{"event", K::string, true}, {"handler", K::integer, true}, {"target", K::string, false}};
// Shared by image.getPixels, image.getSize and resources.close; a required argument added here
// would be asked of all three.
constexpr ArgSpec kRid[] = {{"rid", K::integer, true}};
constexpr ArgSpec kImageBytes[] = {{"bytes", K::array, true}};
constexpr ArgSpec kImagePath[] = {{"path", K::string, true}};
// A spec names kinds, not lengths or ranges. It cannot say that `rgba` needs four values per
// pixel, 16 for a 2 by 2 image, so that relation has to be checked where the image is made.
constexpr ArgSpec kImageNew[] = {{"rgba", K::array, true}, {"width", K::integer, true}, {"height", K::integer, true}};
// The pair that begins each kMenu spec: a menu command needs `kind` beside the resource number.
// Seven commands use it as it stands, some reading state and some, such as menu.setAsAppMenu,
// changing it.
constexpr ArgSpec kMenuItem[] = {{"rid", K::integer, true}, {"kind", K::string, true}};
// Shared by menu.append and menu.prepend, where the command name alone decides the end at which
// the items go. Only the outer array is described; the form of its elements is not expressed in
// this table.
constexpr ArgSpec kMenuItems[] = {{"rid", K::integer, true}, {"kind", K::string, true}, {"items", K::array, true}};
// Adds a required `position` to the arguments of kMenuItems. The kind admits any integer as far as
// this row tells, so whether it lies within the menu is a question for the handler.
constexpr ArgSpec kMenuInsert[] = {{"rid", K::integer, true}, {"kind", K::string, true}, {"items", K::array, true},
                                   {"position", K::integer, true}};
// `item` is a single item, yet its kind is array, so a bare resource number does not fit.
// kMenuRemoveAt is the form that takes a plain integer, the position.
constexpr ArgSpec kMenuRemove[] = {{"rid", K::integer, true}, {"kind", K::string, true}, {"item", K::array, true}};
constexpr ArgSpec kMenuRemoveAt[] = {{"rid", K::integer, true}, {"kind", K::string, true}, {"position", K::integer, true}};
// Shared by menu.popup and menu.setAsWindowMenu. `window` and `at` are both optional, so a call
// with just `rid` and `kind` satisfies it, and a change made for the context menu also changes
// what the other command takes.
constexpr ArgSpec kMenuPopup[] = {{"rid", K::integer, true}, {"kind", K::string, true}, {"window", K::string, false},
                                  {"at", K::object, false}};
// A call without `accelerator` is well formed, unlike kMenuText and kMenuChecked, which require
// their new value. The handler must therefore give the missing argument a meaning.
constexpr ArgSpec kMenuAccelerator[] = {{"rid", K::integer, true}, {"kind", K::string, true}, {"accelerator", K::string, false}};
constexpr ArgSpec kMenuChecked[] = {{"rid", K::integer, true}, {"kind", K::string, true}, {"checked", K::boolean, true}};
constexpr ArgSpec kMenuEnabled[] = {{"rid", K::integer, true}, {"kind", K::string, true}, {"enabled", K::boolean, true}};
// Leaves the JSON type of `icon` open and the argument optional, as kTrayIcon does, so the handler
// has to tell the accepted forms apart itself.
constexpr ArgSpec kMenuIcon[] = {{"rid", K::integer, true}, {"kind", K::string, true}, {"icon", K::any, false}};
constexpr ArgSpec kMenuText[] = {{"rid", K::integer, true}, {"kind", K::string, true}, {"text", K::string, true}};
constexpr ArgSpec kPath[] = {{"path", K::string, true}};
constexpr ArgSpec kPaths[] = {{"paths", K::array, true}};
// The known directory is chosen by number, not by name, and `path` is the optional part to join to
// it. The spec sets no range for the number.
constexpr ArgSpec kDirectory[] = {{"directory", K::integer, true}, {"path", K::string, false}};
// Finding or removing a tray icon goes by its string id, while the setters below take the resource
// number `rid`. This spec and kTrayTooltip share their names with string constants in
// nestwick::config; the namespaces keep them apart.
constexpr ArgSpec kTrayId[] = {{"id", K::string, true}};
constexpr ArgSpec kTrayIcon[] = {{"rid", K::integer, true}, {"icon", K::any, false}};
constexpr ArgSpec kTrayFlag[] = {{"rid", K::integer, true}, {"asTemplate", K::boolean, true}};
constexpr ArgSpec kTrayMenu[] = {{"rid", K::integer, true}, {"menu", K::any, false}};
constexpr ArgSpec kTrayLeftClick[] = {{"rid", K::integer, true}, {"onLeft", K::boolean, true}};
constexpr ArgSpec kTrayTempDir[] = {{"rid", K::integer, true}, {"path", K::string, false}};
constexpr ArgSpec kTrayTitle[] = {{"rid", K::integer, true}, {"title", K::string, false}};
constexpr ArgSpec kTrayTooltip[] = {{"rid", K::integer, true}, {"tooltip", K::string, false}};
constexpr ArgSpec kTrayVisible[] = {{"rid", K::integer, true}, {"visible", K::boolean, true}};
// The most widely shared spec: the webview position and size rows and nearly all window rows use
// it. An empty object satisfies it because `label` is optional. Making the label required, or
// adding a required argument, would alter all those commands at once.
constexpr ArgSpec kLabel[] = {{"label", K::string, false}};
// The one spec that uses K::number; the other numeric arguments in this file are K::integer.
// window.getMonitorFromPoint is its only user, and both coordinates must be present.
constexpr ArgSpec kPoint[] = {{"x", K::number, true}, {"y", K::number, true}};
// `label` stays optional as in kLabel, but the new value must be given, so {"title": "Inbox"} fits
// and {"label": "main"} alone does not. kDecorations follows the same pattern.
constexpr ArgSpec kTitle[] = {{"label", K::string, false}, {"title", K::string, true}};
constexpr ArgSpec kDecorations[] = {{"label", K::string, false}, {"decorations", K::boolean, true}};
// Shared by notification.notify and notification.show. Only the title is required, so the handler
// must cope with a missing body or icon.
constexpr ArgSpec kNotification[] = {{"title", K::string, true}, {"body", K::string, false}, {"icon", K::string, false}};
constexpr ArgSpec kNotifications[] = {{"notifications", K::array, true}};
constexpr ArgSpec kNotificationIds[] = {{"notifications", K::array, true}};
constexpr ArgSpec kActionTypes[] = {{"types", K::array, true}};
constexpr ArgSpec kNotificationListener[] = {{"event", K::string, true}, {"handler", K::integer, true}};
constexpr ArgSpec kChannel[] = {{"id", K::string, true}, {"name", K::string, true}};
constexpr ArgSpec kChannelId[] = {{"id", K::string, true}};
constexpr ArgSpec kOpenUrl[] = {{"url", K::string, true}};
// Required by both updater.download and updater.downloadAndInstall, so neither can be called
// without naming where progress goes. updater.install reports none and takes no arguments.
constexpr ArgSpec kProgressChannel[] = {{"onEvent", K::string, true}};
constexpr ArgSpec kExitCode[] = {{"code", K::integer, false}};

// Each row gives the command name, a description, the argument spec and, for opener.openUrl alone,
// an extra ArgRule; the other rows leave that member at its default. The spec arrays have static
// storage, so references to them stay valid for the whole run. The name is the key that a call is
// admitted by, so keep it unique. The bridge fuzzer registers a handler for each row, so a new
// command is covered there without further work.
constexpr CommandPermission kCommands[] = {
    // application
    {"app.getBundleType", "how the running program was installed", none},
    {"app.getIdentifier", "the application identifier", none},
    {"app.registerListener", "subscribe to an application event", kListener},
    {"app.removeListener", "unsubscribe from an application event", kListenerId},
    {"app.getFrameworkVersion", "the version of the host framework", none},
    {"app.getVersion", "the application version", none},
    // events
    {"event.emit", "send an event to every listener", kEmit},
    {"event.emitTo", "send an event to one target", kEmitTo},
    {"event.listen", "start listening to an event", kListen},
    {"event.unlisten", "stop listening to an event", kListenerId},
    // images
    {"image.fromBytes", "create an image from encoded bytes", kImageBytes},
    {"image.fromPath", "create an image from a file", kImagePath},
    {"image.new", "create an image from raw RGBA pixels", kImageNew},
    {"image.getPixels", "read an image's RGBA pixels", kRid},
    {"image.getSize", "read an image's width and height", kRid},
    // menus
    {"menu.append", "append items to a menu", kMenuItems},
    {"menu.createDefault", "create the platform's default menu", none},
    {"menu.insert", "insert items at a position", kMenuInsert},
    {"menu.isChecked", "whether a check item is checked", kMenuItem},
    {"menu.isEnabled", "whether an item is enabled", kMenuItem},
    {"menu.getItems", "list a menu's items", kMenuItem},
    {"menu.popup", "show a menu as a context menu", kMenuPopup},
    {"menu.prepend", "prepend items to a menu", kMenuItems},
    {"menu.remove", "remove an item", kMenuRemove},
    {"menu.removeAt", "remove the item at a position", kMenuRemoveAt},
    {"menu.setAccelerator", "set an item's keyboard accelerator", kMenuAccelerator},
    {"menu.setAsAppMenu", "use a menu as the application menu", kMenuItem},
    {"menu.setAsHelpMenu", "use a menu as the help menu (macOS)", kMenuItem},
    {"menu.setAsWindowMenu", "use a menu as a window's menu", kMenuPopup},
    {"menu.setAsWindowsMenu", "use a menu as the windows menu (macOS)", kMenuItem},
    {"menu.setChecked", "check or uncheck an item", kMenuChecked},
    {"menu.setEnabled", "enable or disable an item", kMenuEnabled},
    {"menu.setIcon", "set an item's icon", kMenuIcon},
    {"menu.setText", "set an item's text", kMenuText},
    {"menu.getText", "read an item's text", kMenuItem},
    // paths
    {"path.basename", "the last component of a path", kPath},
    {"path.dirname", "a path without its last component", kPath},
    {"path.extname", "a path's extension", kPath},
    {"path.isAbsolute", "whether a path is absolute", kPath},
    {"path.join", "join path components", kPaths},
    {"path.normalize", "normalise a path", kPath},
    {"path.resolve", "resolve components to an absolute path", kPaths},
    {"path.resolveDirectory", "a known directory, optionally joined with a path", kDirectory},
    // resources
    {"resources.close", "release a host resource", kRid},
    // tray
    {"tray.getById", "find a tray icon by id", kTrayId},
    {"tray.removeById", "remove a tray icon by id", kTrayId},
    {"tray.setIcon", "set the tray icon's image", kTrayIcon},
    {"tray.setIconAsTemplate", "mark the tray image as a template (macOS)", kTrayFlag},
    {"tray.setMenu", "set the tray icon's menu", kTrayMenu},
    {"tray.setShowMenuOnLeftClick", "whether a left click opens the menu", kTrayLeftClick},
    {"tray.setTempDirPath", "set the folder for the tray's image files", kTrayTempDir},
    {"tray.setTitle", "set the text beside the tray icon", kTrayTitle},
    {"tray.setTooltip", "set the tray icon's tooltip", kTrayTooltip},
    {"tray.setVisible", "show or hide the tray icon", kTrayVisible},
    // web view
    {"webview.getAll", "list the web views", none},
    {"webview.toggleDevtools", "open or close the developer tools", none},
    {"webview.getPosition", "the web view's position", kLabel},
    {"webview.getSize", "the web view's size", kLabel},
    // window, read
    {"window.getAll", "list the windows", none},
    {"window.getScaleFactor", "the window's scale factor", kLabel},
    {"window.getInnerPosition", "position of the content area", kLabel},
    {"window.getOuterPosition", "position of the whole window", kLabel},
    {"window.getInnerSize", "size of the content area", kLabel},
    {"window.getOuterSize", "size of the whole window", kLabel},
    {"window.isFullscreen", "whether the window is full screen", kLabel},
    {"window.isMinimized", "whether the window is minimised", kLabel},
    {"window.isMaximized", "whether the window is maximised", kLabel},
    {"window.isFocused", "whether the window has the focus", kLabel},
    {"window.isDecorated", "whether the window has a native frame", kLabel},
    {"window.isResizable", "whether the window is resizable", kLabel},
    {"window.isMaximizable", "whether the window can be maximised", kLabel},
    {"window.isMinimizable", "whether the window can be minimised", kLabel},
    {"window.isClosable", "whether the window can be closed", kLabel},
    {"window.isVisible", "whether the window is shown", kLabel},
    {"window.isEnabled", "whether the window takes input", kLabel},
    {"window.isAlwaysOnTop", "whether the window stays on top", kLabel},
    {"window.getTitle", "the window's title", kLabel},
    {"window.getTheme", "the window's light or dark theme", kLabel},
    {"window.getCurrentMonitor", "the monitor showing the window", kLabel},
    {"window.getPrimaryMonitor", "the primary monitor", kLabel},
    {"window.getMonitorFromPoint", "the monitor at a desktop point", kPoint},
    {"window.getAvailableMonitors", "all monitors", kLabel},
    {"window.getCursorPosition", "the pointer's desktop position", kLabel},
    // window, act
    {"window.show", "show the window", kLabel},
    {"window.hide", "hide the window", kLabel},
    {"window.close", "ask the window to close (it hides)", kLabel},
    {"window.minimize", "minimise the window", kLabel},
    {"window.unminimize", "restore a minimised window", kLabel},
    {"window.maximize", "maximise the window", kLabel},
    {"window.unmaximize", "restore a maximised window", kLabel},
    {"window.setFocus", "give the window the keyboard focus", kLabel},
    {"window.setTitle", "set the window's title", kTitle},
    {"window.setDecorations", "show or hide the native frame", kDecorations},
    {"window.toggleMaximizeFromDragRegion", "the drag region's built-in double-click maximise toggle", kLabel},
    // notifications
    {"notification.isPermissionGranted", "whether notifications are allowed", none},
    {"notification.requestPermission", "ask for the notification permission", none},
    {"notification.checkPermissions", "the notification permission states", none},
    {"notification.permissionState", "the notification permission state", none},
    {"notification.notify", "show a desktop notification", kNotification},
    {"notification.show", "show a desktop notification", kNotification},
    {"notification.batch", "show several notifications", kNotifications},
    {"notification.cancel", "cancel pending notifications", kNotificationIds},
    {"notification.getPending", "list pending notifications", none},
    {"notification.getActive", "list shown notifications", none},
    {"notification.removeActive", "withdraw shown notifications", kNotificationIds},
    {"notification.registerActionTypes", "register notification action types", kActionTypes},
    {"notification.registerListener", "listen to notification events", kNotificationListener},
    {"notification.createChannel", "create a notification channel", kChannel},
    {"notification.deleteChannel", "delete a notification channel", kChannelId},
    {"notification.listChannels", "list notification channels", none},
    // deep links
    {"deepLink.getCurrent", "the deep-link URLs received so far", none},
    // external opener
    {"opener.openUrl", "open an address with the system's default handler", kOpenUrl, ArgRule::opener_address},
    // updater
    {"updater.check", "check the update endpoint for a newer version", none},
    {"updater.download", "download the pending update, reporting progress", kProgressChannel},
    {"updater.install", "verify and start the downloaded update's installer", none},
    {"updater.downloadAndInstall", "download, verify and start the update's installer, reporting progress",
     kProgressChannel},
    // process
    {"process.exit", "end the host with an exit code (default 0)", kExitCode},
    {"process.restart", "restart the host", none},
};

// Built from kCommands, so it must stay below that array, just as the array must stay below the
// specs it names.
const PermissionTable kTable{kCommands};

}  // namespace

// Returns a reference to the one table, which AppContext stores as a reference too; nothing is
// copied, and it lives until the program ends.
const PermissionTable& permitted_commands() noexcept { return kTable; }

}  // namespace nestwick
