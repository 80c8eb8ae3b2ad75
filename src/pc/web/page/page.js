// The page around the viewer: the document fetched from the page's own folder, key events
// handed to the program, its screen shown and kept at 80x25 whatever the window's size. The
// program finds all this as the object Module, which its own script extends.
'use strict';

var Module = (() => {
  const screen = document.getElementById('screen');
  const output = document.getElementById('output');
  const keys = [];  // packed PC keys the program has not taken yet
  let waiting = null;  // the program's wait for the next key
  let fitted = false;

  // The largest font at which the whole screen fits the room the output line leaves.
  function fit() {
    const probe = 100;
    screen.style.fontSize = probe + 'px';
    const box = screen.getBoundingClientRect();
    const room = window.innerHeight - output.getBoundingClientRect().height;
    const scale = Math.min(window.innerWidth / box.width, room / box.height);
    screen.style.fontSize = Math.floor(probe * scale * 100) / 100 + 'px';
  }

  function onKeyDown(event) {
    if (event.isComposing) return;
    Module.keyName = event.key;
    const character = [...event.key].length === 1 ? event.key.codePointAt(0) : 0;
    const key = Module._web_pc_key(character, event.ctrlKey, event.altKey, event.shiftKey,
      event.metaKey);
    if (key < 0) return;
    event.preventDefault();
    if (waiting) {
      const resume = waiting;
      waiting = null;
      resume(key);
    } else {
      keys.push(key);
    }
  }

  return {
    onRuntimeInitialized() {
      window.addEventListener('keydown', onKeyDown);
      window.addEventListener('resize', fit);
    },

    async fetchDocument(name) {
      try {
        const response = await fetch(name, {cache: 'no-cache'});
        if (!response.ok) return -1;
        Module.documentBytes = new Uint8Array(await response.arrayBuffer());
        return Module.documentBytes.length;
      } catch (error) {
        return -1;
      }
    },

    nextKey() {
      if (keys.length > 0) return Promise.resolve(keys.shift());
      return new Promise(resolve => { waiting = resolve; });
    },
    keysWaiting: () => keys.length,

    showScreen(markup, row, column, taken) {
      screen.innerHTML = markup;
      screen.dataset.cursor = row + ',' + column;
      screen.dataset.keys = taken;
      if (!fitted) fit();
      fitted = true;
    },

    writeOutput(text) {
      output.append(text);
      fit();
    },

    ended(code) {
      window.removeEventListener('keydown', onKeyDown);
      screen.dataset.exit = code;
    },

    // What the program waits for once it has ended.
    halt: () => new Promise(() => {}),
  };
})();
