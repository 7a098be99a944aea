import type { Settings } from './config/settings.js';
import { openDatabase } from './db/database.js';
import { seedDemoData } from './db/demo-seed.js';
import { createServices, type SandboxServices } from './sandbox-services.js';
import { startServer, type RunningSandbox } from './sandbox-server.js';

export interface Sandbox extends RunningSandbox {
  services: SandboxServices;
  seeded: boolean;
}

/** Opens the database, seeds it when empty and starts serving. Used by main and by the tests. */
export async function startSandbox(settings: Settings): Promise<Sandbox> {
  const db = openDatabase(settings.databasePath);
  const seeded = await seedDemoData(db, settings.demo);
  const services = createServices(settings, db);
  const running = await startServer(services);
  return {
    ...running,
    services,
    seeded,
    close: async () => {
      await running.close();
      db.close();
    },
  };
}
