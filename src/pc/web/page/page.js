// The page around the viewer: the document (fetched from the page's own folder, or the reader's
// own file, read in the browser and sent nowhere), key events, the wheel, swipes and the
// on-screen keys handed to the program as the PC's keys, its screen shown and kept at 80x25
// whatever the window's size, and every failure said in words. Each start is a new instance
// of the program, which finds its side of the page as its object Module.
'use strict';

(() => {
  const $ = id => document.getElementById(id);
  const screen = $('screen'), box = $('box'), output = $('output'), bar = $('bar');
  const keyBar = $('keys'), picker = $('open'), restart = $('restart'), typed = $('typed');
  const BAR_KEYS = {Up: 'ArrowUp', Down: 'ArrowDown', PgUp: 'PageUp', PgDn: 'PageDown',
    Home: 'Home', End: 'End', s: 's', l: 'l', Esc: 'Escape'};

  let run = null;  // the program's instance now running, with its keys and its state
  let own = null;  // the bytes of the reader's own document, once one is opened
  let loader = null;  // the promise of the program's factory

  function say(text) {
    const line = document.createElement('p');
    line.className = 'note';
    line.textContent = text;
    output.append(line);
    fit();
  }

  // The largest font at which the whole screen fits the room the other parts leave, but
  // never below 12px: the box then scrolls.
  function fit() {
    const probe = 100;
    screen.style.fontSize = probe + 'px';
    const size = screen.getBoundingClientRect();
    const room = innerHeight - output.offsetHeight - bar.offsetHeight - keyBar.offsetHeight;
    const scale = Math.min(document.documentElement.clientWidth / size.width, room / size.height);
    screen.style.fontSize = Math.max(12, Math.floor(probe * scale * 100) / 100) + 'px';
  }

  function factory() {
    loader = loader || new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'lorimand.js';
      script.onload = () => resolve(window.createLorimand);
      script.onerror = reject;
      document.body.append(script);
    });
    return loader;
  }

  function fail(r, text, again) {
    if (r.over) return;
    r.over = true;
    say(text);
    restart.hidden = !again;
  }

  function start() {
    if (run) run.over = true;
    screen.textContent = '';
    screen.dataset.keys = 0;
    delete screen.dataset.cursor;
    delete screen.dataset.exit;
    output.replaceChildren();
    restart.hidden = true;
    const r = {keys: [], waiting: null, inLine: false, ready: false, over: false, rest: 0};
    run = r;
    if (location.protocol === 'file:') {
      return fail(r, 'Die Seite ist als Datei geöffnet; so lädt der Browser das Programm ' +
        'nicht. Sie muss von einem Webserver kommen, etwa mit „bash scripts/web“.', false);
    }
    if (typeof WebAssembly !== 'object') {
      return fail(r, 'Dieser Browser kann kein WebAssembly, das der Betrachter braucht.', false);
    }
    factory().then(create => create(program(r)), () => {
      loader = null;
      fail(r, 'Das Programm lorimand.js konnte nicht geladen werden.', true);
    }).catch(() => fail(r, 'Das Programm lorimand.wasm konnte nicht geladen oder gestartet ' +
      'werden.', true));
    fit();
  }

  // The object the program calls (page.cpp, line_input.cpp) as its Module.
  function program(r) {
    const m = {
      onRuntimeInitialized() { r.ready = true; },
      onAbort() {
        fail(r, 'Das Programm lorimand.wasm konnte nicht geladen oder gestartet werden.', true);
      },

      async fetchDocument(name) {
        if (own) {
          m.documentBytes = own;
          return own.length;
        }
        try {
          const response = await fetch(name, {cache: 'no-cache'});
          if (!response.ok) return -1;
          m.documentBytes = new Uint8Array(await response.arrayBuffer());
          return m.documentBytes.length;
        } catch (error) {
          return -1;
        }
      },

      nextKey() {
        if (r.keys.length > 0) return Promise.resolve(r.keys.shift());
        return new Promise(resolve => { r.waiting = resolve; });
      },
      keysWaiting: () => r.keys.length,

      showScreen(markup, row, column, taken) {
        if (r.over) return;
        const first = screen.dataset.cursor === undefined;
        screen.innerHTML = markup;
        screen.dataset.cursor = row + ',' + column;
        screen.dataset.keys = taken;
        if (first) fit();
        // A search that opened no prompt takes the phone's keyboard away again.
        if (!r.inLine && document.activeElement === typed) typed.blur();
      },

      lineOpen(open) {
        r.inLine = open;
        if (!open && !r.over) typed.blur();
      },

      // An instance replaced while it fetched goes on to its end unseen.
      writeOutput(text) {
        if (r.over) return;
        output.append(text);
        fit();
      },

      ended(code) {
        if (r.over) return;
        r.over = true;
        screen.dataset.exit = code;
        typed.blur();
        say(code === 0 ? 'Beendet. „Neu starten“ zeigt das Dokument von vorn.'
          : 'Nicht gestartet. „Öffnen“ zeigt ein eigenes Dokument, „Neu starten“ versucht ' +
            'es noch einmal.');
        restart.hidden = false;
      },

      // What the program waits for once it has ended.
      halt: () => new Promise(() => {}),
    };
    r.module = m;
    return m;
  }

  function taking() {
    return run && run.ready && !run.over ? run : null;
  }

  // The PC key for a key event's name and modifiers (a packed key), or -1: the browser's.
  function pcKey(r, name, ctrl = false, alt = false, shift = false, meta = false) {
    const m = r.module;
    m.keyName = name;
    const character = [...name].length === 1 ? name.codePointAt(0) : 0;
    return m._web_pc_key(character, ctrl, alt, shift, meta, r.inLine);
  }

  function give(r, key) {
    if (r.waiting) {
      const resume = r.waiting;
      r.waiting = null;
      resume(key);
    } else {
      r.keys.push(key);
    }
  }

  function onKeyDown(event) {
    const r = taking();
    if (!r || event.isComposing) return;
    // Enter and the space bar work the control that has the focus.
    const control = event.target.closest && event.target.closest('button, label, a, input');
    if (control && control !== typed && (event.key === 'Enter' || event.key === ' ')) return;
    const key = pcKey(r, event.key, event.ctrlKey, event.altKey, event.shiftKey, event.metaKey);
    if (key < 0) return;
    event.preventDefault();
    give(r, key);
  }

  // A move by `hundredths` of a line, as Up or Down, whole lines at a time; the rest waits
  // for more in the same direction. Counted in hundredths, a wheel's whole pixels add up
  // without rounding.
  function scroll(r, hundredths) {
    if (r.rest * hundredths < 0) r.rest = 0;
    r.rest += hundredths;
    const whole = Math.trunc(r.rest / 100);
    r.rest -= whole * 100;
    if (whole === 0) return;
    const key = pcKey(r, whole > 0 ? 'ArrowDown' : 'ArrowUp');
    for (let i = 0; i < Math.abs(whole); ++i) give(r, key);
  }

  addEventListener('wheel', event => {
    const r = taking();
    // Ctrl and the wheel zoom; a sideways move scrolls the box.
    if (!r || r.inLine || event.ctrlKey || Math.abs(event.deltaY) <= Math.abs(event.deltaX)) {
      return;
    }
    event.preventDefault();
    // A notch of 100 pixels (as Chromium and Safari give it) or of 3 lines (Firefox) is three
    // lines, as terminals give a notch; a touchpad's pixels add up at the same rate. A page is
    // the screen's 24 rows of text.
    scroll(r, event.deltaY * [3, 100, 2400][event.deltaMode]);
  }, {passive: false});

  // A finger's swipe moves the text with it: up is Down. Sideways the box scrolls, two
  // fingers zoom.
  let touchY = null;
  box.addEventListener('touchstart', event => {
    touchY = event.touches.length === 1 ? event.touches[0].clientY : null;
    if (run) run.rest = 0;
  }, {passive: true});
  box.addEventListener('touchmove', event => {
    const r = taking();
    if (!r || r.inLine || touchY === null || event.touches.length !== 1) return;
    const y = event.touches[0].clientY;
    scroll(r, (touchY - y) * 100 / (screen.getBoundingClientRect().height / 25));
    touchY = y;
  }, {passive: true});

  // The on-screen keys keep the focus where it is, so that a phone's keyboard stays up.
  keyBar.addEventListener('mousedown', event => event.preventDefault());
  keyBar.addEventListener('click', event => {
    const button = event.target.closest('button');
    const r = taking();
    if (!button || !r) return;
    const name = button.dataset.key;
    if (name === 's') {  // the phone's keyboard, for the prompt
      typed.focus();
      emptyTyped();
    }
    if (name === 's' && r.inLine) return;
    const key = pcKey(r, BAR_KEYS[name]);
    if (key >= 0) give(r, key);
  });

  // What a phone's keyboard (or a paste) types into the input goes to the prompt, a word
  // that its keyboard composes once it is done. The input keeps one blank before the caret, so
  // that a Backspace there always has something to delete: some phones' keyboards give no
  // key event for it, only the deletion.
  function emptyTyped() {
    typed.value = ' ';
    typed.setSelectionRange(1, 1);
  }
  function takeTyped() {
    const text = typed.value.slice(typed.value.startsWith(' ') ? 1 : 0);
    emptyTyped();
    const r = taking();
    if (!r) return;
    for (const character of text) {
      const key = pcKey(r, character);
      if (key >= 0) give(r, key);
    }
  }
  typed.addEventListener('input', event => {
    if (!event.isComposing) takeTyped();
  });
  typed.addEventListener('compositionend', takeTyped);
  typed.addEventListener('beforeinput', event => {
    const r = taking();
    if (event.inputType !== 'deleteContentBackward' || !r) return;
    event.preventDefault();
    give(r, pcKey(r, 'Backspace'));
  });

  async function openFile(file) {
    try {
      own = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      return say('Die Datei ' + file.name + ' konnte nicht gelesen werden.');
    }
    start();
  }

  picker.addEventListener('change', () => {
    if (picker.files.length > 0) openFile(picker.files[0]);
    picker.value = '';
  });
  addEventListener('dragover', event => {
    if (event.dataTransfer.types.includes('Files')) event.preventDefault();
  });
  addEventListener('drop', event => {
    if (event.dataTransfer.files.length === 0) return;
    event.preventDefault();
    openFile(event.dataTransfer.files[0]);
  });

  restart.addEventListener('click', start);
  addEventListener('keydown', onKeyDown);
  addEventListener('resize', fit);
  start();
})();
