// The page's half of the automation runner (linked in before the game's own code with --pre-js).
//
//   index.html?script=scripts/tour.txt&seed=7
//
// fetches the script from the page's own origin (never another) before the game starts, and
// leaves it where the game's runner (PageAutomation.cpp) reads it. Whatever the run gives is read
// from window.numbers, by a test or by hand in the console:
//
//   numbers.ready             a promise, settled once the game has launched
//   numbers.script            { status: 'none' | 'loading' | 'running' | 'done' | 'ended' |
//                               'failed', error, line }   ('ended': the game ended itself)
//   numbers.finished          a promise, settled with numbers.script once it is not running
//   numbers.events()          the event log so far, JSON lines
//   numbers.output()          the lines of the script's state and tree commands
//   numbers.screenshot(name)  the PNG a screenshot command wrote, base64 (null: none)
//   numbers.state(), numbers.tree()   the state and tree dumps now, as JSON lines
//   numbers.frames()          frames stepped since the launch
//   numbers.time()            seconds of game time
globalThis.numbers = (function () {
  const params = new URLSearchParams(location.search);
  const scriptName = params.get('script');
  const seedText = params.get('seed');
  let resolveReady, resolveFinished;
  const output = [];
  const api = {
    script: { status: scriptName === null ? 'none' : 'loading', error: '', line: 0 },
    ready: new Promise((resolve) => (resolveReady = resolve)),
    finished: null,
    output: () => output.slice(),
    events: () => lines(Module._numbers_event_lines),
    state: () => lines(Module._numbers_state_line)[0],
    tree: () => lines(Module._numbers_tree_lines),
    frames: () => Module._numbers_frames(),
    time: () => Module._numbers_time(),
    screenshot(name) {
      try {
        const bytes = FS.readFile(String(name));
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) {
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        return btoa(text);
      } catch (e) {
        return null;
      }
    },
  };
  api.finished = new Promise((resolve) => (resolveFinished = resolve));

  function lines(call) {
    const text = UTF8ToString(call());
    return text === '' ? [] : text.split('\n');
  }

  function fail(message) {
    api.script = { status: 'failed', error: message, line: 0 };
    console.error(message);
    resolveFinished(api.script);
  }

  // The game's runner reports back through these (PageAutomation.cpp).
  Module.numbersAutomation = {
    seed: null,
    launched: () => resolveReady(),
    printed: (line) => output.push(line),
    started: () => (api.script = { status: 'running', error: '', line: 0 }),
    stopped(status, error, line) {
      api.script = { status, error, line };
      if (error) console.error(error);
      resolveFinished(api.script);
    },
  };
  if (scriptName === null) resolveFinished(api.script);

  if (seedText !== null) {
    const seed = Number(seedText);
    if (/^[0-9]+$/.test(seedText) && seed <= 0xffffffff) {
      Module.numbersAutomation.seed = seed;
    } else {
      console.error(`seed must be a whole number from 0 to 4294967295, not '${seedText}'`);
    }
  }

  if (scriptName !== null) {
    // Only a file of this page's own origin: an address may not make the page run a script
    // from anywhere else.
    let url = null;
    try {
      url = new URL(scriptName, document.baseURI);
    } catch (e) {
      // not an address at all
    }
    if (!url || url.origin !== location.origin) {
      fail(`script ${scriptName}: only a file of this page's own origin can be run`);
    } else {
      Module.preRun = [].concat(Module.preRun || [], function () {
        addRunDependency('automation-script');
        fetch(url, { cache: 'no-store', credentials: 'same-origin' })
          .then((response) => {
            if (new URL(response.url).origin !== location.origin) {
              throw new Error("redirected away from this page's origin");
            }
            if (!response.ok) throw new Error(`HTTP ${response.status}`);
            return response.text();
          })
          .then((text) => FS.writeFile('/automation-script.txt', text))
          .catch((error) => fail(`script ${scriptName}: cannot be loaded (${error.message})`))
          .finally(() => removeRunDependency('automation-script'));
      });
    }
  }
  return api;
})();
