/*
 * Holds the two JavaScript programs that carry calls from the page to the host, and hands them out
 * as strings. A call starts in the page's world as a numbered promise, crosses to the host's world
 * as JSON text in a document event, and is posted from there to the native message handler with
 * token and origin added. Replies and host events come back through the page world's receive
 * function, which settles the promise with the matching number or runs the listeners of the named
 * event. Both programs stop at once outside the top frame.
 */
#include "page_scripts.h"

namespace nestwick::gtk {
namespace {

// Events on the document between the two worlds. Calls the page's world sends before
// the host's world is listening wait until it says it is ready; the two scripts run in
// no fixed order, so each greets the other when it starts.
//   nestwick-host:call   page -> host world, detail: {"id","command","args"} as JSON text
//   nestwick-host:hello  page -> host world
//   nestwick-host:ready  host world -> page
//   nestwick-host:failed host world -> page, detail: a reply as JSON text
constexpr const char* kPageWorld = R"JS((() => {
  'use strict';
  if (window.top !== window || Object.prototype.hasOwnProperty.call(window, '__NESTWICK_HOST__')) return;
  // Taken before any page script runs.
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const apply = Reflect.apply;
  const dispatch = EventTarget.prototype.dispatchEvent;
  const listenTo = EventTarget.prototype.addEventListener;
  const HostEvent = CustomEvent;
  const encoder = new TextEncoder();
  const encode = encoder.encode;
  const root = document;
  // The host takes messages up to 1 MiB; the host's world adds a little to each call.
  const maxCallBytes = 1048576 - 1024;
  const pending = new Map();
  const listeners = new Map();
  const waiting = [];
  let bridgeReady = false;
  let nextId = 1;
  let nextListenerId = 1;

  const send = (text) => apply(dispatch, root, [new HostEvent('nestwick-host:call', { detail: text })]);

  const call = (command, args) => new Promise((resolve, reject) => {
    const id = nextId++;
    let text;
    try {
      text = stringify({ id, command: String(command), args: args === undefined ? {} : args });
    } catch (error) {
      reject(new Error('the host call could not be sent: ' + error));
      return;
    }
    if (apply(encode, encoder, [text]).length > maxCallBytes) {
      reject(new Error('the host call is larger than 1 MiB'));
      return;
    }
    pending.set(id, { resolve, reject });
    if (bridgeReady) send(text);
    else waiting.push(text);
  });

  const receive = (message) => {
    if (!message || typeof message !== 'object') return;
    if (typeof message.id === 'number') {
      const entry = pending.get(message.id);
      if (!entry) return;
      pending.delete(message.id);
      if (message.ok) entry.resolve(message.value === null ? undefined : message.value);
      else entry.reject(new Error(String(message.error || 'the host call failed')));
      return;
    }
    const set = listeners.get(message.event);
    if (!set) return;
    for (const handler of [...set]) {
      try { handler(message.payload); } catch (error) { console.error('[host] listener failed', error); }
    }
  };

  apply(listenTo, root, ['nestwick-host:ready', () => {
    if (bridgeReady) return;
    bridgeReady = true;
    for (const text of waiting.splice(0)) send(text);
  }]);
  apply(listenTo, root, ['nestwick-host:failed', (event) => {
    if (typeof event.detail !== 'string') return;
    try { receive(parse(event.detail)); } catch { /* not a reply */ }
  }]);

  const host = Object.freeze({
    invoke: (command, args) => call(command, args),
    listen: async (event, handler) => {
      if (typeof handler !== 'function') throw new TypeError('listen needs a handler function');
      const name = String(event);
      let set = listeners.get(name);
      const first = !set;
      if (first) { set = new Set(); listeners.set(name, set); }
      set.add(handler);
      // The host tracks listening per event; the first listener subscribes, the last one leaves.
      const listenerId = nextListenerId++;
      if (first) {
        try { await call('event.listen', { event: name, handler: listenerId }); }
        catch (error) { set.delete(handler); if (!set.size) listeners.delete(name); throw error; }
      }
      return () => {
        if (!set.delete(handler) || set.size) return;
        listeners.delete(name);
        call('event.unlisten', { event: name, eventId: listenerId }).catch(() => {});
      };
    },
  });
  const fixed = { writable: false, configurable: false, enumerable: false };
  Object.defineProperty(window, '__NESTWICK_HOST__', { value: host, ...fixed });
  Object.defineProperty(window, '__NESTWICK_HOST_RECEIVE__', { value: receive, ...fixed });
  apply(dispatch, root, [new HostEvent('nestwick-host:hello')]);

  // Standard web notifications are shown by the host.
  let permission = 'default';
  const toWebPermission = (state) => state === 'granted' ? 'granted' : state === 'denied' ? 'denied' : 'default';
  call('notification.permissionState').then((state) => { permission = toWebPermission(state); }, () => {});
  class HostNotification extends EventTarget {
    constructor(title, options) {
      super();
      this.title = String(title);
      this.body = options && options.body !== undefined ? String(options.body) : '';
      call('notification.notify', { title: this.title, body: this.body })
        .catch((error) => console.warn('[host] notification failed:', error.message));
    }
    static get permission() { return permission; }
    static async requestPermission(callback) {
      try { permission = toWebPermission(await call('notification.requestPermission')); } catch { permission = 'denied'; }
      if (typeof callback === 'function') callback(permission);
      return permission;
    }
    close() {}
  }
  Object.defineProperty(window, 'Notification', { value: HostNotification, writable: false, configurable: false });

  // Outside links with target _blank open in the system's default handler.
  window.addEventListener('click', (event) => {
    const link = event.target instanceof Element ? event.target.closest('a, area') : null;
    if (!link) return;
    const address = link.getAttribute('href') || '';
    if (!/^(https?:\/\/|mailto:|tel:)/i.test(address) || link.getAttribute('target') !== '_blank') return;
    event.preventDefault();
    call('opener.openUrl', { url: address }).catch((error) => console.warn('[host] could not open link:', error.message));
  });
})();
)JS";

// __TOKEN__ is replaced with the launch's message token (hex digits only).
constexpr const char* kBridgeWorld = R"JS((() => {
  'use strict';
  if (window.top !== window) return;
  const handlers = window.webkit && window.webkit.messageHandlers;
  const bridge = handlers && handlers.nestwickBridge;
  const dragChannel = handlers && handlers.nestwickWindowDrag;
  if (!bridge) return;
  // Nothing of this world is reachable from the page; taking the functions now keeps
  // them ours all the same.
  const token = '__TOKEN__';
  const origin = location.origin;
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const apply = Reflect.apply;
  const postMessage = bridge.postMessage;
  const dispatch = EventTarget.prototype.dispatchEvent;
  const listenTo = EventTarget.prototype.addEventListener;
  const HostEvent = CustomEvent;
  const root = document;
  const post = (channel, message) => apply(postMessage, channel, [stringify(message)]);
  const ready = () => apply(dispatch, root, [new HostEvent('nestwick-host:ready')]);
  const fail = (id, error) => apply(dispatch, root, [new HostEvent('nestwick-host:failed', {
    detail: stringify({ id, ok: false, error: 'the host call could not be sent: ' + error }),
  })]);

  apply(listenTo, root, ['nestwick-host:call', (event) => {
    if (typeof event.detail !== 'string') return;
    let call;
    try { call = parse(event.detail); } catch { return; }
    if (!call || typeof call !== 'object' || typeof call.id !== 'number') return;
    try {
      post(bridge, { token, origin, id: call.id, command: call.command, args: call.args });
    } catch (error) {
      fail(call.id, error);
    }
  }]);
  apply(listenTo, root, ['nestwick-host:hello', ready]);
  ready();

  // Elements marked data-window-drag-region move the window; controls inside them do not.
  if (dragChannel) {
    const noDrag = 'button, a, input, select, textarea, [role="button"], [data-window-no-drag]';
    const inDragRegion = (target) => target instanceof Element && target.closest('[data-window-drag-region]') && !target.closest(noDrag);
    apply(listenTo, window, ['mousedown', (event) => {
      if (event.button !== 0 || !inDragRegion(event.target)) return;
      post(dragChannel, { token, origin, action: event.detail >= 2 ? 'toggle-maximize' : 'start-drag' });
    }]);
  }
})();
)JS";

}  // namespace

// The page's script keeps each call in `pending` under its id until a reply settles it. A call
// with id 1 made before the host's world is ready sits in `waiting`; the first ready event flushes
// the queue in order, and later ones are ignored. A reply {"id":1,"ok":true,"value":null} then
// resolves to undefined. A message without a numeric id is taken as an event and goes to a copy of
// the listener set, so a handler may remove itself while running. The size limit counts UTF-8
// bytes, not characters: 1048576 - 1024 = 1047552 at most.
std::string page_world_script() { return kPageWorld; }

// The host's script adds its listeners before it announces itself, because dispatching an event
// runs the listeners at once and the page answers ready by sending its queued calls. Either start
// order works: if the page ran first, its hello went unheard and the closing ready() reaches it;
// if this script ran first, the page's later hello is answered with ready. Text that does not
// parse or has no numeric id is dropped, as there is no promise to answer. A post that throws is
// reported under the call's id, which rejects that promise instead of leaving it pending.
std::string bridge_world_script(const std::string& message_token) {
  // Works on a copy, so the constant keeps its marker and each call can fill in a different token.
  std::string script = kBridgeWorld;
  // Must match the placeholder in the script letter for letter; otherwise the search below finds
  // nothing and the script goes out with the placeholder as its token.
  const std::string marker = "__TOKEN__";
  // Replaces the first match, which is enough because the marker occurs once in the script; a
  // second use there would stay unfilled. The nine marker characters give way to the whole token,
  // 32 digits when it comes from random_token(). The token lands unescaped between single quotes,
  // so a quote, backslash or line break in it would break the script's syntax.
  if (const auto at = script.find(marker); at != std::string::npos) script.replace(at, marker.size(), message_token);
  return script;
}

}  // namespace nestwick::gtk
