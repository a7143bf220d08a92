// The desktop program's automation runner (numbers --headless), the reference the page is held
// to: the same script, seed and size give the events, the printed lines and the screenshots.
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

export function desktopProgram() {
  const program = process.env.NUMBERS_PROGRAM;
  if (!program || !existsSync(program)) {
    throw new Error(`NUMBERS_PROGRAM must name the built numbers program (it is '${program}')`);
  }
  // The runs start in folders of their own.
  return path.resolve(program);
}

// Runs the script (text) headless with a fresh data folder; resolves to { events, output, shot }:
// the event log's JSON lines, the lines state and tree printed, and shot(name), a screenshot's
// PNG bytes. The folder goes when dispose() is called.
export async function runDesktop(script, { width = 1024, height = 768, seed = 1 } = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'numbers-desktop-'));
  writeFileSync(path.join(folder, 'script.txt'), script);
  const { stdout } = await run(
    desktopProgram(),
    ['--headless', '--size', `${width}x${height}`, '--seed', String(seed), '--feed', 'none',
     '--data', path.join(folder, 'data'), '--script', 'script.txt', '--events', 'events.jsonl'],
    { cwd: folder, maxBuffer: 256 << 20, env: { ...process.env, ASAN_OPTIONS: asanOptions() } },
  );
  const lines = (text) => text.split('\n').filter((line) => line !== '');
  return {
    events: lines(readFileSync(path.join(folder, 'events.jsonl'), 'utf8')),
    output: lines(stdout),
    shot: (name) => readFileSync(path.join(folder, name)),
    dispose: () => rmSync(folder, { recursive: true, force: true }),
  };
}

// The sanitizer build's program is what ./run test has built; its leak check and the GL driver's
// thread-local data do not get on (./run says why).
function asanOptions() {
  return process.env.ASAN_OPTIONS ??
    'abort_on_error=0:detect_stack_use_after_return=1:intercept_tls_get_addr=0';
}
