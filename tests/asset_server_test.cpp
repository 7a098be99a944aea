/*
 * Checks how a request path becomes a file from the embedded asset table, and the table's own
 * lookup. The parameterised suite sends each path through serve_asset and compares the key and
 * media type that come back. The remaining tests cover the file's content, the one failure that is
 * left when the entry document is missing, and the script digests. Most of them share the fixture
 * table from embedded_client_assets, so a change to those fixture files changes the expected
 * values here.
 */
#include "asset_server.h"

#include "case_label.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace nestwick {
namespace {

std::string text_of(const AssetResponse& response) { return {response.body.begin(), response.body.end()}; }

// A request path with the table key it must resolve to and the media type it must be served as.
struct ServeCase {
  std::string request;
  std::string key;
  std::string media_type;
};

// GoogleTest finds this operator by the argument's namespace and uses it to print a case. The
// label keeps 48 characters and adds "...", so the request of 100001 characters prints as 51.
std::ostream& operator<<(std::ostream& out, const ServeCase& c) {
  return out << testing::case_label(c.request);
}

class AssetServing : public ::testing::TestWithParam<ServeCase> {};

TEST_P(AssetServing, ResolvesToTheExpectedFile) {
  const auto response = serve_asset(embedded_client_assets(), GetParam().request);
  // Stops here on failure, since the lines below dereference the response.
  ASSERT_TRUE(response.ok()) << response.error();
  EXPECT_EQ(response->key, GetParam().key);
  EXPECT_EQ(response->media_type, GetParam().media_type);
  EXPECT_FALSE(response->content_security_policy.has_value());
}

// Decoding comes before the lookup: "/main%2DABC123.js" becomes "/main-ABC123.js", which is a key.
// A path that matches no key is tried with the two suffixes, so "/about" finds "/about.html" and
// "/app" finds "/app/index.html". What still has no match gets "/index.html" and not an error,
// which lets the client's own router handle it.
INSTANTIATE_TEST_SUITE_P(
    Paths, AssetServing,
    ::testing::Values(
        ServeCase{"/", "/index.html", "text/html"}, ServeCase{"", "/index.html", "text/html"},
        ServeCase{"/index.html", "/index.html", "text/html"},
        ServeCase{"/main-ABC123.js", "/main-ABC123.js", "text/javascript"},
        ServeCase{"/styles-1.css", "/styles-1.css", "text/css"},
        ServeCase{"/releases.json", "/releases.json", "application/json"},
        ServeCase{"/favicon.ico", "/favicon.ico", "image/vnd.microsoft.icon"},
        ServeCase{"/assets/logo.svg", "/assets/logo.svg", "image/svg+xml"},
        // no extension rule: typed by content, else octet-stream
        ServeCase{"/assets/icons/icon-32.png", "/assets/icons/icon-32.png", "image/png"},
        ServeCase{"/robots.txt", "/robots.txt", "application/octet-stream"},
        ServeCase{"/manifest.webmanifest", "/manifest.webmanifest", "application/octet-stream"},
        // trailing slash and percent-encoding
        ServeCase{"/main-ABC123.js/", "/main-ABC123.js", "text/javascript"},
        ServeCase{"/main%2DABC123.js", "/main-ABC123.js", "text/javascript"},
        ServeCase{"/assets%2Flogo.svg", "/assets/logo.svg", "image/svg+xml"},
        // the ".html" and "/index.html" fallbacks
        ServeCase{"/about", "/about.html", "text/html"}, ServeCase{"/app", "/app/index.html", "text/html"},
        ServeCase{"/app/", "/app/index.html", "text/html"},
        // client routes and hostile paths get the entry document
        ServeCase{"/app/community/42/post/7", "/index.html", "text/html"},
        ServeCase{"/../index.html", "/index.html", "text/html"},
        ServeCase{"/..%2F..%2Fetc%2Fpasswd", "/index.html", "text/html"},
        ServeCase{"/main-ABC123.js%00.png", "/index.html", "text/html"},
        ServeCase{"/%zz%", "/index.html", "text/html"},
        ServeCase{"//", "/index.html", "text/html"},
        ServeCase{"/" + std::string(100000, 'a'), "/index.html", "text/html"}));

TEST(AssetServer, ReturnsTheDecompressedFile) {
  const auto response = serve_asset(embedded_client_assets(), "/main-ABC123.js");
  ASSERT_TRUE(response.ok());
  EXPECT_EQ(text_of(*response), "console.log(\"fixture main\");\n");
}

TEST(AssetServer, FailsWithThePathWhenEvenTheEntryDocumentIsMissing) {
  // With no entries at all even the last fallback finds nothing, which is how the error is
  // reached.
  const EmbeddedAssetTable empty({}, {}, {});
  const auto response = serve_asset(empty, "/app/x%20y/");
  ASSERT_FALSE(response.ok());
  // The message shows the path decoded and without its outer slashes: "/app/x%20y/" is reported as
  // "app/x y".
  EXPECT_EQ(response.error(), "asset not found: app/x y");
}

TEST(AssetServer, CarriesOneDigestPerScript) {
  // `openssl dgst -sha256 -binary FILE | base64` of chunk-XYZ.js and main-ABC123.js
  const auto digests = embedded_client_assets().script_digests();
  ASSERT_EQ(digests.size(), 2u);
  // The order is part of the check, and editing either fixture script means computing its digest
  // again.
  EXPECT_EQ(digests[0], "sha256-PKTnhtjh39t1S9p87J1h97AGvo2DgWVHp0QarxkcAJU=");
  EXPECT_EQ(digests[1], "sha256-xJpwgLTqQfrAvzS3LB2eFGENmtZJC2NCY2aEC9Ma3B8=");
}

TEST(EmbeddedAssetTable, FindsEveryKeyAndNothingElse) {
  const auto& table = embedded_client_assets();
  ASSERT_EQ(table.size(), 12u);
  for (const auto& entry : table.entries()) {
    // Comparing pointers proves that find returns the table's own entry.
    EXPECT_EQ(table.find(entry.path), &entry) << entry.path;
    // One extra character must miss, which catches a lookup that accepts a matching prefix.
    EXPECT_EQ(table.find(std::string(entry.path) + "x"), nullptr);
  }
  EXPECT_EQ(table.find("index.html"), nullptr);  // keys carry their leading "/"
  EXPECT_EQ(table.find(""), nullptr);
}

}  // namespace
}  // namespace nestwick
