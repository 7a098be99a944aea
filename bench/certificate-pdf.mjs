// Times making a course certificate (drawing plus the PDF's bytes) in Debian's Chromium once jsPDF
// and the fonts are loaded: the median of 10 runs after one warm-up run, for a certificate in
// Helvetica and for one whose name and title need the bundled DejaVu Sans. Goal: under 300 ms.
// Run after `scripts/setup` (or scripts/test):
//   node bench/certificate-pdf.mjs [--keep <folder>]   (--keep writes both PDFs there)
import {
  mkdtempSync,
  mkdirSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

const root = fileURLToPath(new URL("..", import.meta.url));
const { chromium } = createRequire(join(root, "e2e", "package.json"))(
  "playwright-core",
);
const esbuild = createRequire(join(root, "client", "package.json"))("esbuild");
const { values } = parseArgs({ options: { keep: { type: "string" } } });

// The Angular build honours `with { loader: ... }` on imports; esbuild alone needs this plugin.
const loaderAttribute = {
  name: "loader-attribute",
  setup(build) {
    build.onLoad({ filter: /./ }, (args) =>
      args.with.loader
        ? { contents: readFileSync(args.path), loader: args.with.loader }
        : undefined,
    );
  },
};

// Bundled as the app bundles it: minified, jsPDF in a chunk of its own, the fonts as files
// fetched from the page's origin.
const folder = mkdtempSync(join(tmpdir(), "nestwick-certificate-bench-"));
await esbuild.build({
  entryPoints: {
    certificate: join(
      root,
      "client",
      "community",
      "courses",
      "certificate-pdf.ts",
    ),
  },
  bundle: true,
  format: "esm",
  splitting: true,
  minify: true,
  plugins: [loaderAttribute],
  assetNames: "media/[name]-[hash]",
  outdir: folder,
  logLevel: "error",
});
writeFileSync(
  join(folder, "index.html"),
  '<!doctype html><html><head><base href="/"></head><body></body></html>',
);

const types = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".ttf": "font/ttf",
};
const server = createServer((request, response) => {
  const path = normalize(
    decodeURIComponent(new URL(request.url, "http://localhost").pathname),
  ).replace(/^\/+/, "");
  try {
    const body = readFileSync(join(folder, path || "index.html"));
    response.writeHead(200, {
      "Content-Type": types[extname(path)] ?? "text/html",
    });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));

const certificates = {
  Helvetica: {
    memberName: "Ada Lovelace",
    courseTitle:
      "Foundations of Long-Term Investing: Index Funds, Rebalancing and Staying the Course",
    communityName: "Market Minds",
    instructorName: "Grace Hopper",
    completionDate: "March 5, 2026",
  },
  "DejaVu Sans": {
    memberName: "Łucja Wróbel",
    courseTitle:
      "Основы долгосрочного инвестирования: индексные фонды и ребалансировка",
    communityName: "Klub Inwestora Łódź",
    instructorName: "Paweł Dąbrowski",
    completionDate: "March 5, 2026",
  },
};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH || "/usr/bin/chromium",
  args: [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
  ],
});
try {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  for (const [font, data] of Object.entries(certificates)) {
    const { times, bytes } = await page.evaluate(async (data) => {
      const { generateCertificate } = await import("/certificate.js");
      const first = await generateCertificate(data);
      const runs = [];
      for (let i = 0; i < 10; i++) {
        const start = performance.now();
        await generateCertificate(data);
        runs.push(performance.now() - start);
      }
      return { times: runs, bytes: Array.from(first.bytes) };
    }, data);
    if (values.keep) {
      mkdirSync(values.keep, { recursive: true });
      writeFileSync(
        join(values.keep, `certificate-${font.replace(" ", "-")}.pdf`),
        Uint8Array.from(bytes),
      );
    }
    times.sort((a, b) => a - b);
    const median = (times[4] + times[5]) / 2;
    console.log(
      `certificate in ${font} (${(bytes.length / 1024).toFixed(0)} KB): median ${median.toFixed(1)} ms of 10 runs (min ${times[0].toFixed(1)}, max ${times[9].toFixed(1)}); goal under 300 ms`,
    );
  }
} finally {
  await browser.close();
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
