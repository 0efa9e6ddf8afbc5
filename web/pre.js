// Prepended to the module: runs inside it, where the file system lives.
// Before main: the lasting store mounted at /data and filled from the
// browser's IndexedDB, and the web fonts ready, so the first frame has its text.
Module.preRun = (Module.preRun || []).concat([function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("store");
  FS.syncfs(true, function (error) {
    if (error) console.warn("tenlands: the stored settings could not be read; starting afresh", error);
    Module.host.storeMounted(FS);
    removeRunDependency("store");
  });
  addRunDependency("fonts");
  Module.host.loadFonts().then(function () { removeRunDependency("fonts"); });
}]);
// IndexedDB writes in one transaction: a sync cut short (a killed tab) leaves
// the previous store whole. One sync at a time; a write during one queues the next.
Module.storeSync = function (done) { FS.syncfs(false, done); };
Module.readAsset = function (path) { return FS.readFile(path); };
Module.writeFile = function (path, bytes) { FS.writeFile(path, bytes); };
// The files of the assets package that are empty until the page fetches them
// (tools/web.sh lists them in /assets/later_files.json), by their paths here.
Module.laterFiles = function () {
  if (!Module.laterList) {
    var listed = [];
    try { listed = JSON.parse(FS.readFile("/assets/later_files.json", { encoding: "utf8" })); } catch (e) {}
    Module.laterList = new Set(listed.map(function (name) { return "/assets/" + name; }));
  }
  return Module.laterList;
};
