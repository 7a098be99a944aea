import { firstValueFrom, Observable } from 'rxjs';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ResultEnvelope } from '../../core/records/result-envelope';

/**
 * Asks with the shell's confirmation, then deletes; true only when the platform said it is gone.
 * Refusals and failures are logged under `logName` and leave the page as it was.
 */
export async function confirmedDelete(
  dialogs: ShellDialogs,
  question: { title: string; message: string },
  call: () => Observable<ResultEnvelope>,
  logName: string,
): Promise<boolean> {
  const choice = await dialogs.openConfirm(question.title, question.message);
  if (choice !== 'delete') return false;
  try {
    const answer = await firstValueFrom(call());
    if (answer?.success === true) return true;
    console.error(`[${logName}] delete refused:`, answer?.message);
  } catch (error) {
    console.error(`[${logName}] delete failed:`, error);
  }
  return false;
}
