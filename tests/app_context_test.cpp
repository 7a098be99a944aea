/*
 * Checks the finished application context field by field and the startup thread that builds it.
 * The first test reads the context as the rest of the program would; the others cover the thread's
 * stack size, a builder that throws and a thread that cannot start. A builder can be passed to
 * build_app_context_on_startup_thread, which lets the tests measure the thread or make the build
 * fail.
 */
#include "app_context.h"

#include <gtest/gtest.h>

#include "minisign_verifier.h"
#include "startup_thread.h"

namespace nestwick {
namespace {

TEST(AppContext, HoldsTheCompiledInConfiguration) {
  const auto context = build_app_context_on_startup_thread();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->identity.product_name, "Nestwick");
  EXPECT_EQ(context->identity.version, "1.0.86");
  EXPECT_EQ(context->identity.identifier, "com.nestwick.desktop");
  EXPECT_EQ(context->identity.package_name, "nestwick-desktop");
  EXPECT_EQ(context->identity.package_description, "Nestwick desktop app");

  ASSERT_EQ(context->windows.size(), 1u);
  const WindowSettings* main = context->window("main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->title, "Nestwick");
  EXPECT_EQ(main->entry_document, "index.html");
  EXPECT_EQ(std::tie(main->width, main->height, main->min_width, main->min_height), std::make_tuple(1280, 800, 900, 600));
  EXPECT_FALSE(main->decorations);
  EXPECT_TRUE(main->centered && main->visible && main->focus && main->resizable && main->shadow);
  EXPECT_FALSE(main->maximized || main->fullscreen || main->transparent || main->always_on_top || main->skip_taskbar);
  // An unknown label gives null, not the first window, so callers have to check the result.
  EXPECT_EQ(context->window("other"), nullptr);

  EXPECT_EQ(context->tray.id, "main-tray");
  EXPECT_EQ(context->tray.tooltip, "Nestwick");
  // Four bytes per pixel with no padding, the same length rule that tray_pixbuf enforces by
  // throwing.
  EXPECT_EQ(context->tray.icon.pixels.size(),
            static_cast<std::size_t>(context->tray.icon.width) * static_cast<std::size_t>(context->tray.icon.height) * 4);
  EXPECT_GT(context->tray.icon.width, 0);

  EXPECT_EQ(context->deep_link.schemes, std::vector<std::string>{"nestwick"});
  ASSERT_EQ(context->updater.endpoints.size(), 1u);
  EXPECT_TRUE(context->updater.endpoints[0].starts_with("https://"));
  EXPECT_TRUE(context->updater.endpoints[0].ends_with("/app-releases/latest.json"));
  EXPECT_EQ(context->updater.public_key.size(), 152u);
  EXPECT_TRUE(MinisignPublicKey::from_base64_file(context->updater.public_key).ok());
  EXPECT_FALSE(context->updater.install_mode.has_value());

  // Comparing addresses shows that the context refers to the one shared table and not to a copy of
  // it.
  EXPECT_EQ(&context->assets, &embedded_client_assets());
  EXPECT_EQ(context->script_digests.size(), 2u);
  EXPECT_EQ(context->permissions.commands().size(), 118u);
  for (const char* icon : {"/icon.png", "/32x32.png", "/128x128.png", "/128x128@2x.png", "/icon.ico"}) {
    EXPECT_NE(context->icons.find(icon), nullptr) << icon;
  }
}

TEST(AppContext, BuildsOnAThreadWithAnEightMebibyteStack) {
  std::size_t stack = 0;
  // The lambda runs on the startup thread, so pthread_self names that thread and not the test's
  // own.
  const auto context = build_app_context_on_startup_thread([&] {
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    return build_app_context();
  });
  EXPECT_NE(context, nullptr);
  // 8u << 20 is 8388608 bytes; the check is a lower bound because the system may give a thread
  // more than was asked for.
  EXPECT_GE(stack, 8u << 20);
}

TEST(AppContext, AFailingBuildExitsWith101) {
  // The return type is spelled out because a body that only throws would otherwise be deduced as
  // void. EXPECT_EXIT runs the call in a child process and matches the message against its
  // standard error.
  EXPECT_EXIT(build_app_context_on_startup_thread([]() -> std::shared_ptr<const AppContext> {
                throw std::runtime_error("broken icon");
              }),
              ::testing::ExitedWithCode(101), "the application context failed during creation: broken icon");
}

TEST(StartupThread, ReportsAThreadThatCannotBeCreated) {
  bool ran = false;
  // A stack of 2 to the power 62 bytes exceeds what the address space can hold, so the thread
  // cannot start; the call must return false with the task not run.
  EXPECT_FALSE(run_on_joined_thread(std::size_t{1} << 62, [&] { ran = true; }));
  EXPECT_FALSE(ran);
  // Reading ran straight after the call, without a lock, relies on the thread having finished by
  // then.
  EXPECT_TRUE(run_on_joined_thread(8u << 20, [&] { ran = true; }));
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace nestwick
