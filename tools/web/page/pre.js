// Runs inside the program's JavaScript before main(): environment, then the page's own set-up
// (the lasting data folder, fonts fetched ahead of start-up), which holds main() back until done.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  ENV["ICU_DATA"] = "/icu";
  ENV["HOME"] = "/home/web";
  ENV["LANG"] = "C.UTF-8";
  if (Module["tdPage"]) Module["tdPage"].beforeStart(FS, IDBFS, addRunDependency, removeRunDependency);
});
