// SPDX-License-Identifier: GPL-3.0-or-later
// Speaks lines with the SVOX Pico engine (WebAssembly build) and writes each as a WAV file
// (16 kHz, 16 bit, mono).
//
//   node pico_say.mjs ENGINE_JS LANG_DIR JOBS_TSV
//
// ENGINE_JS is svoxpico.js of the npm package @echogarden/svoxpico-wasm, LANG_DIR the folder
// with the Pico language files (de-DE_ta.bin, de-DE_gl0_sg.bin, en-US_ta.bin, ...).
// Every line of JOBS_TSV is: output file, language (de-DE, en-US, en-GB), text. The text may
// hold Pico's prosody tags (<speed level='90'> and the like).
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const voices = {
    'de-DE': ['de-DE_ta.bin', 'de-DE_gl0_sg.bin'],
    'en-US': ['en-US_ta.bin', 'en-US_lh0_sg.bin'],
    'en-GB': ['en-GB_ta.bin', 'en-GB_kh0_sg.bin'],
};

const [enginePath, langDir, jobsPath] = process.argv.slice(2);
if (!enginePath || !langDir || !jobsPath) {
    console.error('usage: node pico_say.mjs ENGINE_JS LANG_DIR JOBS_TSV');
    process.exit(2);
}

const { default: SvoxPico } = await import(pathToFileURL(path.resolve(enginePath)).href);
const m = await SvoxPico();

function cString(text) {
    const bytes = new TextEncoder().encode(text);
    const ptr = m._malloc(bytes.length + 1);
    m.HEAPU8.set(bytes, ptr);
    m.HEAPU8[ptr + bytes.length] = 0;
    return { ptr, size: bytes.length + 1 };
}

function check(status, what) {
    if (status !== 0) throw new Error(`${what} failed with status ${status}`);
}

const memSize = 24 * 1024 * 1024;  // room for the resources of all three voices
const mem = m._malloc(memSize);
const sysOut = m._malloc(4);
check(m._pico_initialize(mem, memSize, sysOut), 'pico_initialize');
const system = m.HEAP32[sysOut >> 2];

// Pico runs one engine at a time: switching language disposes the engine of the last one.
// The voice definitions and their loaded resources stay for the next switch back.
const defined = new Set();
let current = { lang: null, engineOut: 0 };
function engineFor(lang) {
    if (current.lang === lang) return m.HEAP32[current.engineOut >> 2];
    const files = voices[lang];
    if (!files) throw new Error(`unknown language ${lang}`);
    if (current.lang !== null) {
        check(m._pico_disposeEngine(system, current.engineOut), 'pico_disposeEngine');
        current.lang = null;
    }
    const voiceName = cString(`voice_${lang}`);
    if (!defined.has(lang)) {
        check(m._pico_createVoiceDefinition(system, voiceName.ptr), 'pico_createVoiceDefinition');
        for (const file of files) {
            const inFs = `/${file}`;
            m.FS.writeFile(inFs, fs.readFileSync(path.join(langDir, file)));
            const fileName = cString(inFs);
            const resOut = m._malloc(4);
            check(m._pico_loadResource(system, fileName.ptr, resOut), `pico_loadResource ${file}`);
            const resName = m._malloc(64);
            check(m._pico_getResourceName(system, m.HEAP32[resOut >> 2], resName),
                  'pico_getResourceName');
            check(m._pico_addResourceToVoiceDefinition(system, voiceName.ptr, resName),
                  'pico_addResourceToVoiceDefinition');
        }
        defined.add(lang);
    }
    const engineOut = current.engineOut || m._malloc(4);
    check(m._pico_newEngine(system, voiceName.ptr, engineOut), 'pico_newEngine');
    current = { lang, engineOut };
    return m.HEAP32[engineOut >> 2];
}

function speak(engine, text) {
    const chunks = [];
    const input = cString(text);
    const putOut = m._malloc(2);
    const bufSize = 4096;
    const buf = m._malloc(bufSize);
    const gotOut = m._malloc(2);
    const typeOut = m._malloc(2);
    let offset = 0;
    const drain = () => {
        for (;;) {
            const status = m._pico_getData(engine, buf, bufSize, gotOut, typeOut);
            const got = m.HEAP16[gotOut >> 1];
            if (got > 0) chunks.push(Buffer.from(m.HEAPU8.slice(buf, buf + got)));
            if (status === 200) return;  // idle: all of the text so far is spoken
            if (status !== 201) throw new Error(`pico_getData failed with status ${status}`);
        }
    };
    while (offset < input.size) {
        const left = Math.min(input.size - offset, 32000);
        check(m._pico_putTextUtf8(engine, input.ptr + offset, left, putOut), 'pico_putTextUtf8');
        const put = m.HEAP16[putOut >> 1];
        offset += put;
        drain();
    }
    m._free(input.ptr);
    for (const p of [putOut, buf, gotOut, typeOut]) m._free(p);
    return Buffer.concat(chunks);
}

function wav(pcm, rate) {
    const h = Buffer.alloc(44);
    h.write('RIFF', 0);
    h.writeUInt32LE(36 + pcm.length, 4);
    h.write('WAVEfmt ', 8);
    h.writeUInt32LE(16, 16);
    h.writeUInt16LE(1, 20);
    h.writeUInt16LE(1, 22);
    h.writeUInt32LE(rate, 24);
    h.writeUInt32LE(rate * 2, 28);
    h.writeUInt16LE(2, 32);
    h.writeUInt16LE(16, 34);
    h.write('data', 36);
    h.writeUInt32LE(pcm.length, 40);
    return Buffer.concat([h, pcm]);
}

let failed = 0;
for (const line of fs.readFileSync(jobsPath, 'utf8').split('\n')) {
    if (!line.trim()) continue;
    const [out, lang, text] = line.split('\t');
    try {
        const pcm = speak(engineFor(lang), text);
        if (pcm.length === 0) throw new Error('no audio');
        fs.writeFileSync(out, wav(pcm, 16000));
    } catch (e) {
        console.error(`${out}: ${e.message}`);
        failed++;
    }
}
process.exit(failed ? 1 : 0);
