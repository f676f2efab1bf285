'use strict';
// The browser tests' hooks, built only into their page (lumorra-test.html),
// never into the page a player gets. ?script=NAME runs one of the scripts
// packed for the tests (test-scripts.data); the run's output and status stay
// on the page (lumorraOutput, lumorraStatus) for a test driving the browser,
// and with &report=1 the page also sends its output, screenshots, timings and
// save back to the server that served it (the tests' server), which may
// answer with the address of the next run.
(function () {
  const params = new URLSearchParams(location.search);
  const reporting = params.get('report') === '1';
  const output = window.lumorraOutput = [];
  if (params.get('script') !== null) Module.lumorraScript = params.get('script');
  const print = Module.print, printErr = Module.printErr;
  Module.print = line => { print(line); output.push(line); };
  Module.printErr = line => { printErr(line); output.push(line); };

  function report(what, body) {
    return fetch('report/' + what, { method: 'POST', body }).catch(e => console.error('report ' + what + ': ' + e));
  }

  Module.onScriptFinished = async status => {
    window.lumorraStatus = status;
    if (!reporting) return;
    const shots = Module.FS.analyzePath('/shots').exists ? Module.FS.readdir('/shots') : [];
    for (const name of shots.filter(n => n.endsWith('.png')))
      await report('shot/' + name, Module.FS.readFile('/shots/' + name));
    const timings = {
      firstFrameMs: Module.lumorraFirstFrameMs,
      frameMs: Module.lumorraFrameMs || [],
      persistMs: Module.lumorraPersistMs || [],
    };
    await report('timings.json', JSON.stringify(timings));
    const save = '/data/lumorra.tessikgame';
    if (Module.FS.analyzePath(save).exists) await report('save/lumorra.tessikgame', Module.FS.readFile(save));
    await report('output.txt', output.join('\n') + '\n');
    const reply = await report('status', String(status));
    const next = reply && reply.ok ? await reply.text() : '';
    // Only a run of this page's own tests, on this origin.
    if (next && new URL(next, location.href).origin === location.origin) location.assign(next);
  };
})();
