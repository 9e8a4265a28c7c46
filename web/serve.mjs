// Serves a browser build (dist/) on 127.0.0.1 for playing and for the browser tests:
// static files with their types, nothing outside the folder, each sent as the build's
// brotli or gzip copy beside it (FILE.br, FILE.gz) when the browser takes that and the
// copy is not older than the file.
//   node serve.mjs DIST [PORT]   (port 0 or none: a free one; a busy one: the next free one of
//                                 the ten after it; the address goes to stdout)
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".woff2": "font/woff2",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// The file to send for `file`: its brotli or gzip copy where the browser accepts it.
async function compressedCopy(file, accepted) {
  const { mtimeMs } = await stat(file);
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (!new RegExp(`\\b${encoding}\\b`).test(accepted)) continue;
    const copy = await stat(file + suffix).catch(() => null);
    // whole seconds: the compressors give the copy the file's time, some to the second
    if (copy?.isFile() && Math.floor(copy.mtimeMs / 1000) >= Math.floor(mtimeMs / 1000)) return { path: file + suffix, encoding };
  }
  return { path: file, encoding: null };
}

// Resolves to { server, url } once listening.
export function serve(root, port = 0) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, "http://x").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) throw new Error("outside");
      if (!(await stat(file)).isFile()) throw new Error("not a file");
      const { path: sent, encoding } = await compressedCopy(file, request.headers["accept-encoding"] ?? "");
      const body = await readFile(sent);
      response.writeHead(200, {
        "Content-Type": TYPES[extname(file)] ?? "application/octet-stream",
        "Cache-Control": "no-cache",
        Vary: "Accept-Encoding",
        ...(encoding ? { "Content-Encoding": encoding } : {}),
      });
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found");
    }
  });
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error("usage: node serve.mjs DIST [PORT]");
    process.exit(2);
  }
  const first = Number(port ?? 0);
  if (!Number.isInteger(first) || first < 0 || first > 65535) {
    console.error(`serve: the port must be a number from 0 to 65535, not "${port}"`);
    process.exit(2);
  }
  // A busy port given by number: the next ones, a few, before giving up in one line.
  for (let tried = first; ; tried++) {
    try {
      const { url } = await serve(root, tried);
      console.log(`Orchard is served at ${url} (Ctrl+C stops it)`);
      break;
    } catch (error) {
      const busy = error.code === "EADDRINUSE";
      if (busy && first !== 0 && tried < first + 10) {
        console.error(`serve: port ${tried} is busy; trying ${tried + 1}`);
        continue;
      }
      const why = busy ? `ports ${first} to ${tried} are busy` : `port ${tried}: ${error.message}`;
      console.error(`serve: cannot serve on 127.0.0.1: ${why} (scripts/play.sh --web PORT serves on another)`);
      process.exit(1);
    }
  }
}
