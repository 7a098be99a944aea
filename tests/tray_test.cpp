/*
 * Pins down how the tray menu and mouse events turn into actions. The first three tests cover the
 * item list and the two mappings, from item id and from tray event, on their own. The attach tests
 * then use a fake icon, one driving the installed handlers and recording which actions reach the
 * callback, the other making the icon refuse its menu.
 */
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "tray_menu.h"

namespace nestwick::tray {
namespace {

TEST(TrayMenu, HasOpenLineAndQuitInOrder) {
  const auto items = menu_items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].id, "open");
  EXPECT_EQ(items[0].text, "Open Nestwick");
  EXPECT_TRUE(items[0].enabled);
  // The separator is an ordinary entry with a line as its text, kept disabled.
  EXPECT_EQ(items[1].id, "sep");
  EXPECT_EQ(items[1].text, "────────────");
  EXPECT_FALSE(items[1].enabled);
  EXPECT_EQ(items[2].id, "quit");
  EXPECT_EQ(items[2].text, "Quit Nestwick");
  EXPECT_TRUE(items[2].enabled);
}

TEST(TrayMenu, DispatchesItemsByIdText) {
  // Ids match exactly: a change of case or a trailing space gives no action, as does the
  // separator.
  const std::pair<std::string_view, TrayAction> cases[] = {
      {"open", TrayAction::reveal_main_window}, {"quit", TrayAction::exit}, {"sep", TrayAction::none},
      {"OPEN", TrayAction::none},               {"", TrayAction::none},     {"quit ", TrayAction::none},
  };
  for (const auto& [id, action] : cases) EXPECT_EQ(action_for_menu_item(id), action) << "item '" << id << "'";
}

TEST(TrayMenu, OnlyLeftReleaseReveals) {
  struct Case {
    TrayEventKind kind;
    MouseButton button;
    ButtonState state;
    TrayAction expected;
  };
  // Each row after the first departs from it in one field, so a rule that ignored that field would
  // fail there.
  const Case cases[] = {
      {TrayEventKind::click, MouseButton::left, ButtonState::released, TrayAction::reveal_main_window},
      {TrayEventKind::click, MouseButton::left, ButtonState::pressed, TrayAction::none},
      {TrayEventKind::click, MouseButton::right, ButtonState::released, TrayAction::none},
      {TrayEventKind::click, MouseButton::middle, ButtonState::released, TrayAction::none},
      {TrayEventKind::double_click, MouseButton::left, ButtonState::released, TrayAction::none},
      {TrayEventKind::enter, MouseButton::left, ButtonState::released, TrayAction::none},
      {TrayEventKind::move, MouseButton::left, ButtonState::released, TrayAction::none},
      {TrayEventKind::leave, MouseButton::left, ButtonState::released, TrayAction::none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(action_for_tray_event({c.kind, c.button, c.state, {}}), c.expected)
        << static_cast<int>(c.kind) << "/" << static_cast<int>(c.button) << "/" << static_cast<int>(c.state);
  }
}

TEST(TrayMenu, AttachWiresMenuClickRuleAndHandlers) {
  testing::FakeTrayIcon icon("main-tray");
  std::vector<TrayAction> performed;
  attach(icon, [&](TrayAction action) { performed.push_back(action); });
  EXPECT_EQ(icon.menu.size(), 3u);
  // Left release reveals the window, so a left click must not open the menu as well.
  EXPECT_FALSE(icon.menu_on_left_click);
  icon.menu_handler("sep");
  icon.menu_handler("open");
  icon.tray_handler({TrayEventKind::click, MouseButton::right, ButtonState::released, {}});
  icon.tray_handler({TrayEventKind::click, MouseButton::left, ButtonState::released, {}});
  icon.menu_handler("quit");
  // Five events give three actions: the separator and the right click map to none, which is not
  // passed on.
  EXPECT_EQ(performed,
            (std::vector{TrayAction::reveal_main_window, TrayAction::reveal_main_window, TrayAction::exit}));
}

TEST(TrayMenu, RefusedMenuFailsAttach) {
  testing::FakeTrayIcon icon("main-tray");
  icon.refuse_menu = true;
  // A refused menu must surface as an exception from attach.
  EXPECT_THROW(attach(icon, [](TrayAction) {}), std::runtime_error);
}

}  // namespace
}  // namespace nestwick::tray
