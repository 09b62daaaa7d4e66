// The node build of the game (headless runs, autoplay and the save commands, for comparing with the
// native build): the machine's files are reachable under /host, and the game's data folder /assets
// is the repository's assets folder (TAPFORGE_HOST_ASSETS). Paths on the command line that start with
// /host/ are the machine's own.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir("/host");
  FS.mount(NODEFS, { root: "/" }, "/host");
  const assets = process.env.TAPFORGE_HOST_ASSETS;
  if (assets) {
    FS.mkdir("/assets");
    FS.mount(NODEFS, { root: assets }, "/assets");
  }
  for (const name of ["TAPFORGE_DATA_DIR", "TAPFORGE_CLOUD_DIR", "HOME"])
    if (process.env[name]) ENV[name] = "/host" + process.env[name];
});
