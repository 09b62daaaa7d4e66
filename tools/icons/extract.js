// Writes assets/icons/NAME.svg for every name in icons.txt from the game-icons set.
// Usage: node extract.js ICONS_JSON OUT_DIR LIST
// The set gives only the inner body of each icon (paths with fill="currentColor") and one
// size for all icons; we wrap it as a full SVG and paint it white, so the game tints it freely
// (the SVG loader we use does not know currentColor).
"use strict";
const fs = require("fs");
const path = require("path");

const [iconsJson, outDir, listFile] = process.argv.slice(2);
if (!iconsJson || !outDir || !listFile) {
    console.error("usage: node extract.js ICONS_JSON OUT_DIR LIST");
    process.exit(2);
}
const set = JSON.parse(fs.readFileSync(iconsJson, "utf8"));
const names = fs.readFileSync(listFile, "utf8").split("\n")
    .map((l) => l.trim()).filter((l) => l && !l.startsWith("#"));

function resolve(name) {
    if (set.icons[name]) return set.icons[name];
    const alias = set.aliases && set.aliases[name];
    if (alias && set.icons[alias.parent]) return Object.assign({}, set.icons[alias.parent], alias);
    return null;
}

fs.mkdirSync(outDir, { recursive: true });
let missing = 0;
for (const name of [...new Set(names)].sort()) {
    const icon = resolve(name);
    if (!icon) {
        console.error(`missing icon: ${name}`);
        missing++;
        continue;
    }
    const w = icon.width || set.width || 512;
    const h = icon.height || set.height || 512;
    const body = icon.body.replace(/currentColor/g, "#ffffff");
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">` +
        `${body}</svg>\n`;
    fs.writeFileSync(path.join(outDir, `${name}.svg`), svg);
}
if (missing) process.exit(1);
console.log(`wrote ${names.length - missing} icons to ${outDir}`);
