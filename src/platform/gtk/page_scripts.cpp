#include "page_scripts.h"

namespace nestwick::gtk {
namespace {

// __TOKEN__ is replaced with the launch's message token (hex digits only).
constexpr const char* kBootstrap = R"JS((() => {
  'use strict';
  if (window.top !== window || window.__NESTWICK_HOST__) return;
  const handlers = window.webkit && window.webkit.messageHandlers;
  const bridge = handlers && handlers.nestwickBridge;
  const dragChannel = handlers && handlers.nestwickWindowDrag;
  if (!bridge) return;
  const token = '__TOKEN__';
  const pending = new Map();
  const listeners = new Map();
  let nextId = 1;
  let nextListenerId = 1;

  const call = (command, args) => new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject });
    try {
      bridge.postMessage(JSON.stringify({ token, id, command: String(command), args: args === undefined ? {} : args }));
    } catch (error) {
      pending.delete(id);
      reject(new Error('the host call could not be sent: ' + error));
    }
  });

  const receive = (message) => {
    if (!message || typeof message !== 'object') return;
    if (typeof message.id === 'number') {
      const waiting = pending.get(message.id);
      if (!waiting) return;
      pending.delete(message.id);
      if (message.ok) waiting.resolve(message.value === null ? undefined : message.value);
      else waiting.reject(new Error(String(message.error || 'the host call failed')));
      return;
    }
    const set = listeners.get(message.event);
    if (!set) return;
    for (const handler of [...set]) {
      try { handler(message.payload); } catch (error) { console.error('[host] listener failed', error); }
    }
  };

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

  // Elements marked data-window-drag-region move the window; controls inside them do not.
  if (dragChannel) {
    const noDrag = 'button, a, input, select, textarea, [role="button"], [data-window-no-drag]';
    const inDragRegion = (target) => target instanceof Element && target.closest('[data-window-drag-region]') && !target.closest(noDrag);
    window.addEventListener('mousedown', (event) => {
      if (event.button !== 0 || !inDragRegion(event.target)) return;
      dragChannel.postMessage(JSON.stringify({ token, action: event.detail >= 2 ? 'toggle-maximize' : 'start-drag' }));
    });
  }
})();
)JS";

}  // namespace

std::string page_bootstrap_script(const std::string& message_token) {
  std::string script = kBootstrap;
  const std::string marker = "__TOKEN__";
  if (const auto at = script.find(marker); at != std::string::npos) script.replace(at, marker.size(), message_token);
  return script;
}

}  // namespace nestwick::gtk
